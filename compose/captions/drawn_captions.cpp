#include "compose/captions/drawn_captions.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace compose {
namespace {

struct CaptionKey {
    std::string caption;
    int size = 0;
    CaptionStyle style = CaptionStyle::DarkOnWhite;
    std::uint64_t installation = 0;

    bool operator==(const CaptionKey& other) const {
        return size == other.size && style == other.style && installation == other.installation && caption == other.caption;
    }
};

// A few captions, the latest used last. A person makes a handful of captioned emoticons at a time
// (and the caption window redraws one per keystroke); a layer is at most a few hundred kilobytes.
class CaptionCache {
public:
    std::shared_ptr<const CaptionLayer> Find(const CaptionKey& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (entry->key == key) {
                std::shared_ptr<const CaptionLayer> layer = entry->layer;
                // Rotated to the end: the least lately used goes first when the cache is full.
                std::rotate(entry, entry + 1, entries_.end());
                return layer;
            }
        }
        return nullptr;
    }

    void Keep(CaptionKey key, std::shared_ptr<const CaptionLayer> layer) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& entry : entries_) {
            if (entry.key == key) return;  // drawn by another thread meanwhile
        }
        if (entries_.size() >= kMostEntries) entries_.erase(entries_.begin());
        entries_.push_back({std::move(key), std::move(layer)});
    }

private:
    static constexpr std::size_t kMostEntries = 16;
    struct Entry {
        CaptionKey key;
        std::shared_ptr<const CaptionLayer> layer;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Never destroyed: a thread still composing while the process exits must find it whole.
CaptionCache& TheCache() {
    static CaptionCache* const cache = new CaptionCache;
    return *cache;
}

}  // namespace

std::shared_ptr<const CaptionLayer> DrawnCaption(std::string_view caption, int size, CaptionStyle style) {
    const GlyphSourceInstallation installed = CurrentGlyphSource();
    if (installed.source == nullptr || !installed.source->Unavailable().empty()) return nullptr;
    CaptionKey key{std::string(caption), size, style, installed.number};
    if (std::shared_ptr<const CaptionLayer> layer = TheCache().Find(key)) return layer;
    // Drawn outside the lock: other threads go on with their own captions meanwhile.
    auto layer = std::make_shared<CaptionLayer>();
    if (!DrawCaption(caption, size, style, *installed.source, *layer)) return nullptr;
    TheCache().Keep(std::move(key), layer);
    return layer;
}

}  // namespace compose
