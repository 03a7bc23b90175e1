// The emoticon and texts on the clipboard, as another program on the desktop reads them: the test
// puts them there and transfer_peer.exe, a second process, takes them off (and the other way).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pngcontrol/module.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/clipboard_picture.h"
#include "transfer/picture_forms.h"

namespace {

using namespace transfer_test;

// Checks the clipboard transfer code against a second process. Each test puts a picture or text on
// the clipboard from a hidden window of its own. It then runs transfer_peer.exe to read the
// clipboard back into files in a scratch folder, or has the peer hold or fill the clipboard.
// AsText turns the peer's file bytes into a string for comparison.
std::string AsText(const vorlin::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        pngcontrol::InitializeModule();
        // WS_POPUP without WS_VISIBLE: the clipboard needs an owner window, not one on screen.
        owner_ = CreateWindowExA(0, "STATIC", "clipboard owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override { DestroyWindow(owner_); }

    HWND owner_ = nullptr;
};

TEST_F(ClipboardTest, AnotherProgramTakesThePictureInEveryForm) {
    const UINT png = transfer::PngClipboardFormat();
    // An odd width pads the 24-bit rows; 24 x 24 is the emoticon's own size.
    for (const auto& size : {std::make_pair(9, 6), std::make_pair(24, 24), std::make_pair(5, 13)}) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        const compose::Picture picture = PatternPicture(size.first, size.second);
        ASSERT_TRUE(transfer::PutPictureOnClipboard(owner_, picture));

        ScratchFolder received;
        // RunPeer's result is the peer's exit code; 0 means it read the clipboard.
        ASSERT_EQ(RunPeer("dump-clipboard " + received.Path()), 0u);

        // The richest form first, in the order programs that walk the list look for one.
        const std::vector<unsigned> order = NumbersOfLines(AsText(ReadFileBytes(received.File("formats.txt"))));
        // A format missing from the list gets order.size(). So the last check also proves CF_DIB
        // is there, and the first two fail when the PNG or DIBV5 form is missing.
        const auto place = [&](unsigned format) { return std::find(order.begin(), order.end(), format) - order.begin(); };
        EXPECT_LT(place(png), place(CF_DIBV5));
        EXPECT_LT(place(CF_DIBV5), place(CF_DIB));
        EXPECT_LT(place(CF_DIB), static_cast<std::ptrdiff_t>(order.size()));

        // The peer names each dump by format number; 17 and 8 are CF_DIBV5 and CF_DIB.
        ExpectPictureForms(received, std::to_string(png) + ".bin", "17.bin", "8.bin", picture);

        // A picture is no text.
        EXPECT_EQ(transfer::ClipboardText(owner_), std::optional<std::string>(""));
    }
}

TEST_F(ClipboardTest, ClipboardHeldByAnotherProgramIsLeftAsItWas) {
    ASSERT_TRUE(transfer::PutTextOnClipboard(owner_, "原来的文字"));
    // The sequence number changes on every write to the clipboard, so an equal number at the end
    // shows that none of the failed calls wrote anything.
    const DWORD sequence = GetClipboardSequenceNumber();

    NamedEvent held("held"), release("release");
    Peer holder("hold-clipboard " + held.Name() + " " + release.Name());
    ASSERT_TRUE(holder.Started());
    // Waits for the peer to signal that it has the clipboard open before trying.
    ASSERT_EQ(WaitForSingleObject(held.Get(), 30000), WAIT_OBJECT_0);

    EXPECT_FALSE(transfer::PutPictureOnClipboard(owner_, PatternPicture(9, 6)));
    EXPECT_FALSE(transfer::PutTextOnClipboard(owner_, "新的文字"));
    EXPECT_FALSE(transfer::ClipboardText(owner_).has_value());

    // Releasing lets the peer close the clipboard and exit with 0.
    SetEvent(release.Get());
    EXPECT_EQ(holder.Wait(30000), std::optional<DWORD>(0));
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
    EXPECT_EQ(transfer::ClipboardText(owner_), std::optional<std::string>("原来的文字"));
    // The failed picture put left no PNG form behind.
    EXPECT_FALSE(IsClipboardFormatAvailable(transfer::PngClipboardFormat()));
}

TEST_F(ClipboardTest, TextTravelsBothWaysBetweenPrograms) {
    // Covers double-byte text, CRLF line breaks, full-width punctuation and the empty text.
    const char* const texts[] = {"Vorlin表情合成机", "plain ASCII 123", "两行\r\n第二行：全角标点！", ""};
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        ScratchFolder exchange;

        ASSERT_TRUE(transfer::PutTextOnClipboard(owner_, text));
        ASSERT_EQ(RunPeer("read-text " + exchange.File("read.txt")), 0u);
        EXPECT_EQ(AsText(ReadFileBytes(exchange.File("read.txt"))), text);
        // Unicode programs get the same characters.
        ASSERT_EQ(RunPeer("dump-clipboard " + exchange.Path()), 0u);
        // 13 is CF_UNICODETEXT.
        const vorlin::Bytes wide = ReadFileBytes(exchange.File("13.bin"));
        // Even the empty text leaves at least one two-byte unit in the dump.
        ASSERT_GE(wide.size(), 2u);
        char narrow[256] = {};
        // The zero-filled buffer, with one byte kept spare, ends the string at the first null.
        WideCharToMultiByte(936, 0, reinterpret_cast<const wchar_t*>(wide.data()), static_cast<int>(wide.size() / 2), narrow, sizeof(narrow) - 1,
                            nullptr, nullptr);
        EXPECT_EQ(std::string(narrow), text);

        // The added "+" makes the peer's text differ from what the test put, so reading it back
        // proves the peer replaced it.
        ASSERT_TRUE(WriteFileText(exchange.File("put.txt"), text + "+"));
        ASSERT_EQ(RunPeer("put-text " + exchange.File("put.txt")), 0u);
        EXPECT_EQ(transfer::ClipboardText(owner_), std::optional<std::string>(text + "+"));
    }
}

}  // namespace
