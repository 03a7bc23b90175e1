/*
 * Keeps the user's own parts in a process-wide register behind one mutex and maps them to recipe
 * part numbers, list positions, display names and codes. Each installed part is an Entry owned by
 * a deque that only grows, while a per-layer vector of pointers holds the parts now listed, in
 * install order. Uninstalling removes only the pointer, so views and decodings handed out earlier
 * stay valid. Lookups search only the listed pointers, and a part's decoded drawing is made
 * outside the lock under the entry's own once flag per resolution.
 */
#include "compose/parts/own_parts.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace compose {
namespace {

constexpr int kLayers = 3;
constexpr int kResolutions = 2;

// One installed part. Entries are never freed during the run: a picture being made on another
// thread may hold a decoded drawing or the PNG bytes of a part the user has just removed.
struct Entry {
    Layer layer = Layer::Eyes;
    std::uint32_t fingerprint = 0;
    std::string name;
    // PNG bytes indexed by PartResolution; written once in Install and never changed, so
    // OwnPartImage's views into them last.
    vorlin::Bytes drawings[kResolutions];
    std::once_flag decodedOnce[kResolutions];
    std::unique_ptr<DecodedPart> decoded[kResolutions];
};

class Register {
public:
    static Register& Instance() {
        static Register instance;
        return instance;
    }

    void Install(Layer layer, std::uint32_t fingerprint, OwnPartDrawings drawings) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Reinstalling a listed part only renames it; its drawings, decodings and place stay. A
        // part uninstalled earlier is not found here, so it gets a new Entry at the end of the
        // list and is decoded again.
        if (Entry* entry = FindLocked(layer, fingerprint)) {
            entry->name = std::move(drawings.name);
            return;
        }
        auto entry = std::make_unique<Entry>();
        entry->layer = layer;
        // Stored masked so every later compare against a masked argument agrees: 0x12345678 is
        // kept as 0x345678.
        entry->fingerprint = fingerprint & kFingerprintMask;
        entry->name = std::move(drawings.name);
        entry->drawings[static_cast<int>(PartResolution::Standard)] = std::move(drawings.standard);
        entry->drawings[static_cast<int>(PartResolution::High)] = std::move(drawings.high);
        // The list holds a raw pointer while kept_ owns the entry; nothing ever erases from kept_,
        // so the pointer stays valid for the run.
        listed_[static_cast<int>(layer)].push_back(entry.get());
        kept_.push_back(std::move(entry));
    }

    void Uninstall(Layer layer, std::uint32_t fingerprint) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& listed = listed_[static_cast<int>(layer)];
        for (auto it = listed.begin(); it != listed.end(); ++it) {
            if ((*it)->fingerprint == (fingerprint & kFingerprintMask)) {
                // Only the first match is dropped; Install checks for a listed match under the
                // same lock, so a layer never lists a fingerprint twice.
                listed.erase(it);
                return;
            }
        }
    }

    void UninstallAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& listed : listed_) listed.clear();
    }

    std::vector<OwnPartEntry> Listed(Layer layer) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<OwnPartEntry> entries;
        for (const Entry* entry : listed_[static_cast<int>(layer)]) entries.push_back({entry->fingerprint, entry->name});
        return entries;
    }

    // The entry at a place of its layer's list, or null.
    Entry* At(Layer layer, int place) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto& listed = listed_[static_cast<int>(layer)];
        if (place < 0 || static_cast<std::size_t>(place) >= listed.size()) return nullptr;
        // The pointer is used after the lock is released; kept_ still owns the entry even if
        // another thread uninstalls it meanwhile.
        return listed[static_cast<std::size_t>(place)];
    }

    int PlaceOf(Layer layer, std::uint32_t fingerprint) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto& listed = listed_[static_cast<int>(layer)];
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // The place counts own parts only; ListIndexOfPart adds the built-in count.
            if (listed[i]->fingerprint == (fingerprint & kFingerprintMask)) return static_cast<int>(i);
        }
        return -1;
    }

    Entry* Find(Layer layer, std::uint32_t fingerprint) {
        std::lock_guard<std::mutex> lock(mutex_);
        return FindLocked(layer, fingerprint);
    }

    std::string NameOf(Layer layer, std::uint32_t fingerprint, bool& known) {
        std::lock_guard<std::mutex> lock(mutex_);
        const Entry* entry = FindLocked(layer, fingerprint);
        known = entry != nullptr;
        return entry != nullptr ? entry->name : std::string();
    }

private:
    Entry* FindLocked(Layer layer, std::uint32_t fingerprint) {
        for (Entry* entry : listed_[static_cast<int>(layer)]) {
            if (entry->fingerprint == (fingerprint & kFingerprintMask)) return entry;
        }
        return nullptr;
    }

    std::mutex mutex_;
    std::deque<std::unique_ptr<Entry>> kept_;
    std::vector<Entry*> listed_[kLayers];
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

char LayerLetter(Layer layer) {
    switch (layer) {
    case Layer::Eyes: return 'E';
    case Layer::Gesture: return 'G';
    case Layer::Face: return 'F';
    }
    return '?';
}

std::string OwnPartCode(Layer layer, std::uint32_t fingerprint) {
    char code[16];
    // The fingerprint is masked to 24 bits so six digits always suffice: Face with 0x3FA2C1 gives
    // "FU3FA2C1".
    std::snprintf(code, sizeof code, "%cU%06X", LayerLetter(layer), static_cast<unsigned>(fingerprint & kFingerprintMask));
    return code;
}

std::optional<OwnPartId> ParseOwnPartCode(std::string_view code) {
    if (code.size() != 8 || (code[1] != 'U' && code[1] != 'u')) return std::nullopt;
    OwnPartId id;
    // Only the layer letter is folded to capitals here; the hex digits accept either case through
    // HexDigit.
    const char letter = code[0] >= 'a' ? static_cast<char>(code[0] - 'a' + 'A') : code[0];
    bool found = false;
    for (Layer layer : {Layer::Eyes, Layer::Gesture, Layer::Face}) {
        if (LayerLetter(layer) == letter) {
            id.layer = layer;
            found = true;
        }
    }
    if (!found) return std::nullopt;
    for (std::size_t i = 2; i < code.size(); ++i) {
        const int digit = HexDigit(code[i]);
        if (digit < 0) return std::nullopt;
        // Six digits shift in four bits each, so "3FA2C1" builds 0x3FA2C1 and the result never
        // exceeds 24 bits.
        id.fingerprint = id.fingerprint << 4 | static_cast<std::uint32_t>(digit);
    }
    return id;
}

void InstallOwnPart(Layer layer, std::uint32_t fingerprint, OwnPartDrawings drawings) {
    Register::Instance().Install(layer, fingerprint, std::move(drawings));
}

void UninstallOwnPart(Layer layer, std::uint32_t fingerprint) {
    Register::Instance().Uninstall(layer, fingerprint);
}

void UninstallAllOwnParts() {
    Register::Instance().UninstallAll();
}

bool HasOwnPart(Layer layer, std::uint32_t fingerprint) {
    return Register::Instance().Find(layer, fingerprint) != nullptr;
}

std::vector<OwnPartEntry> OwnPartsOf(Layer layer) {
    return Register::Instance().Listed(layer);
}

int PartAtListIndex(Layer layer, int listIndex) {
    if (listIndex < 0) return -1;
    if (listIndex < PartCount(layer)) return listIndex;
    // Own parts follow the built-ins: with 11 gestures, list index 12 is the own part at place 1.
    const Entry* entry = Register::Instance().At(layer, listIndex - PartCount(layer));
    return entry != nullptr ? OwnPartNumber(entry->fingerprint) : -1;
}

int ListIndexOfPart(Layer layer, int number) {
    if (number >= 0 && number < PartCount(layer)) return number;
    if (!IsOwnPartNumber(number)) return -1;
    const int place = Register::Instance().PlaceOf(layer, OwnPartFingerprint(number));
    // With 30 eyes, an own eye part at place 2 stands at list index 32.
    return place < 0 ? -1 : PartCount(layer) + place;
}

std::string PartDisplayName(Layer layer, int number) {
    if (number >= 0 && number < PartCount(layer)) return ItemTexts(layer)[static_cast<std::size_t>(number)];
    if (!IsOwnPartNumber(number)) return std::string();
    bool known = false;
    const std::string name = Register::Instance().NameOf(layer, OwnPartFingerprint(number), known);
    // An own number not known here falls back to its code, such as "EU3FA2C1".
    return known ? "自制：" + name : OwnPartCode(layer, OwnPartFingerprint(number));
}

std::string MissingOwnPart(Layer layer, int number) {
    // Built-in numbers and own parts known here both give an empty text.
    if (!IsOwnPartNumber(number) || HasOwnPart(layer, OwnPartFingerprint(number))) return std::string();
    return OwnPartCode(layer, OwnPartFingerprint(number));
}

vorlin::ByteView OwnPartImage(Layer layer, std::uint32_t fingerprint, PartResolution resolution) {
    const Entry* entry = Register::Instance().Find(layer, fingerprint);
    if (entry == nullptr) return {};
    // The view points into the entry's own bytes, which stay allocated after an uninstall.
    return vorlin::ByteView(entry->drawings[static_cast<int>(resolution)]);
}

const DecodedPart* FindDecodedOwnPart(Layer layer, std::uint32_t fingerprint, PartResolution resolution) {
    Entry* entry = Register::Instance().Find(layer, fingerprint);
    if (entry == nullptr) return nullptr;
    const int at = static_cast<int>(resolution);
    // Decoding runs after Find has released the register's lock, so a slow decode holds up no
    // other lookup; a PNG that fails to decode leaves null for that resolution for good.
    std::call_once(entry->decodedOnce[at], [&] { entry->decoded[at] = DecodePart(entry->drawings[at], PartSide(resolution)); });
    return entry->decoded[at].get();
}

}  // namespace compose
