// The menu's update dialog over a small menu description: the server's message as its body
// text in the [update] look, with the dialogs' markup of lines, header lines and styles.
#include "dialogs/StandardDialogSupport.h"

#include <SDL/SDL_ttf.h>

#include <fstream>

#include "dialogs/DialogItem.h"
#include "graphics/Font.h"
#include "shell/UpdateDialog.h"

using namespace dialog_test;

namespace {

// Builds an update dialog from a small menu file written on the spot and checks the text, fonts
// and line items it ends up with. The [dialog] and [update] sections disagree on font size, 12
// against 14, so a test can tell which one the dialog used. The tests open the dialog through the
// fixture and then read its state back, with no frame or input in between.
const char* const kMenu =
    "[dialog]\nmargin=20\nshortestfullline=300\nmaxlines=6\njustify=1\nshadowdepth=0\nfont=DejaVuSans.ttf\n"
    "fontsize=12\n"
    "[updatedialog]\ntext=(update_newer)\n"
    "[update]\nfont=DejaVuSans.ttf\nfontsize=14\ntextcolor=10,20,30\ntextshadow=2,3\n";

class UpdateDialogTest : public StandardDialogFixture {
protected:
    UpdateDialog* Open(const std::u16string& message) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // ConfigFile reads it.
        std::ofstream("menu.cfg") << kMenu;
        menu = std::make_unique<ConfigFile>(u"menu.cfg");
        auto* d = Own(new UpdateDialog(menu.get(), cast, 60, nullptr, message));
        d->Init(menu.get(), u"updatedialog");
        return d;
    }
    std::vector<std::u16string> Lines(UpdateDialog* d) {
        std::vector<std::u16string> texts;
        for (DialogItem* item : d->GetTextItems()) texts.push_back(item->GetText());
        return texts;
    }
    // Held here because the dialog is given only a raw pointer, which must stay valid after Open
    // returns.
    std::unique_ptr<ConfigFile> menu;
};

} // namespace

TEST_F(UpdateDialogTest, TheMessageTakesTheUpdateLookWithTwoFontsOfItsOwn) {
    UpdateDialog* d = Open(u"Version 3 is out now");
    EXPECT_EQ(d->GetText(), u"Version 3 is out now");
    ASSERT_NE(d->GetFont(), nullptr);
    ASSERT_NE(d->GetHeaderFont(), nullptr);
    // Equal in size but separate objects, so the other tests can tell header lines from body lines
    // by comparing pointers.
    EXPECT_NE(d->GetHeaderFont(), d->GetFont());
    // Both from [update] (size 14), not the description's (size 12).
    const Font small(u"DejaVuSans.ttf", 12);
    EXPECT_GT(d->GetFont()->GetH(), small.GetH());
    EXPECT_EQ(d->GetHeaderFont()->GetH(), d->GetFont()->GetH());
    EXPECT_EQ(d->GetTextShadow(), FrPoint(2, 3));
    ASSERT_EQ(d->GetTextItems().size(), 1u);
    EXPECT_EQ(d->GetTextItems()[0]->GetFont(), d->GetFont());
}

TEST_F(UpdateDialogTest, MarkedLinesAreSplitAndShownInTheHeaderFontOrTheirStyle) {
    UpdateDialog* d = Open(u"<H>News</H><BR><B>Version 3</B> is out<BR>Get it now");
    // Text after a closing tag on the same line is dropped: "<B>Version 3</B> is out" leaves
    // "Version 3".
    EXPECT_EQ(d->GetText(), u"News\nVersion 3\nGet it now");
    EXPECT_EQ(Lines(d), (std::vector<std::u16string>{u"News", u"Version 3", u"Get it now"}));
    const std::vector<DialogItem*>& items = d->GetTextItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->GetFont(), d->GetHeaderFont());
    EXPECT_EQ(items[1]->GetFont(), d->GetFont());
    EXPECT_EQ(items[2]->GetFont(), d->GetFont());
    // The bold line is drawn wider than the same text in the plain font; the font is plain again.
    EXPECT_GT(items[1]->GetTextSize().width, d->GetFont()->TextDim(u"Version 3").width);
    // Items 1 and 2 share this font object, so a bold style left on it would carry over to "Get it
    // now".
    EXPECT_EQ(TTF_GetFontStyle(d->GetFont()->GetTTF()), TTF_STYLE_NORMAL);
}

TEST_F(UpdateDialogTest, ALongMarkedLineIsWrappedAndEachPieceKeepsItsLine) {
    UpdateDialog* d = Open(u"<H>Big news</H><BR>"
                           u"This is a rather long line that cannot possibly fit in three hundred pixels");
    const std::vector<DialogItem*>& items = d->GetTextItems();
    // One header item plus at least two wrapped pieces; the exact number depends on the font's
    // metrics.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0]->GetText(), u"Big news");
    EXPECT_EQ(items[0]->GetFont(), d->GetHeaderFont());
    for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i]->GetFont(), d->GetFont());
}
