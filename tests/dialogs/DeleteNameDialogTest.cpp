// The delete-player question over its description fixture: the question built from the name,
// and both texts combined whatever the description says, the question drawn into the
// dialog's background once it is built.
#include "StandardDialogSupport.h"

#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

using namespace dialog_test;

namespace {

class DeleteNameDialogTest : public StandardDialogFixture {
protected:
    DeleteNameDialog* Build(ConfigFileDeleteNameDialog* config, const std::u16string& name)
    {
        auto* d = Own(new DeleteNameDialog(config, cast, 3, nullptr, name, nullptr));
        d->Init(config, u"dialog");
        return d;
    }
    static bool HasText(CastMemberDialog* d, const std::u16string& text)
    {
        for (DialogItem* item : d->GetItems())
            if (item->GetText() == text)
                return true;
        return false;
    }
    // Pixels of the background that differ between two dialogs inside a rectangle.
    static int Differences(DeleteNameDialog* a, DeleteNameDialog* b, int x0, int y0, int w, int h)
    {
        Canvas* ca = a->GetFrameImage()->GetCanvas();
        Canvas* cb = b->GetFrameImage()->GetCanvas();
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += ca->GetPixel(x, y) == cb->GetPixel(x, y) ? 0 : 1;
        return n;
    }
};

} // namespace

TEST_F(DeleteNameDialogTest, BothTextsAreCombinedAndTheQuestionIsDrawnIntoTheBackground)
{
    auto* config = Load<ConfigFileDeleteNameDialog>("ddelname.cfg", "[deletetext]\ncombine=0\n");
    EXPECT_TRUE(config->_deleteText.GetCombine());
    EXPECT_TRUE(config->_bodyText.GetCombine());

    DeleteNameDialog* combined = Build(config, u"Mia");
    EXPECT_EQ(combined->GetQuestion(), u"Delete Mia?");
    EXPECT_EQ(combined->GetQuestionItem(), nullptr);
    EXPECT_FALSE(HasText(combined, u"Delete Mia?"));

    // The same question left as an item: the background differs only by the drawn question.
    config->_deleteText.SetCombine(false);
    DeleteNameDialog* plain = Build(config, u"Mia");
    ASSERT_NE(plain->GetQuestionItem(), nullptr);
    EXPECT_TRUE(HasText(plain, u"Delete Mia?"));
    EXPECT_GT(Differences(combined, plain, 0, 16, 288, 24), 20);
    EXPECT_EQ(Differences(combined, plain, 0, 60, 288, 40), 0);
}
