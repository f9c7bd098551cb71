/*
 * Shows one page of rules at a time and turns pages with two buttons. The constructor builds the
 * items for page 1 through AddItems; after that DialogButtonClicked changes _currentPage and
 * ShowPage puts the new page into the same items. _currentPage counts from 1, while the lists and
 * picture frames count from 0.
 */
#include "dialogs/RulesDialog.h"

#include <algorithm>

#include "core/Sound.h"
#include "dialogs/ConfigFileRulesDialog.h"
#include "dialogs/DialogItem.h"

// A virtual call from a constructor does not reach a derived class, so an override of AddItems is
// not run here.
RulesDialog::RulesDialog(ConfigFileRulesDialog* config, Cast* cast, int id, DialogAttributes* look,
                         DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, look, listener), _config(config)
{
    SetName(u"RulesDialog");
    AddItems();
}

int RulesDialog::GetPageCount() const
{
    // The shorter list decides, so a page index is valid in both: 3 titles and 2 rules give 2
    // pages.
    if (!_config)
        return 0;
    // The page lists hold what was read: none for a count below 1.
    return static_cast<int>(std::min(_config->_titles.size(), _config->_rules.size()));
}

void RulesDialog::AddItems()
{
    if (!_config)
        return;
    ConfigFileRulesDialog* d = _config;
    d->_doneButton.AddTo(this, kDoneId, 1);
    const int pages = GetPageCount();
    if (pages > 1) {
        d->_nextButton.AddTo(this, kNextId, 0);
        _nextItem = d->_nextButton.GetItem();
        d->_prevButton.AddTo(this, kPrevId, 0);
        _prevItem = d->_prevButton.GetItem();
        // The dialog opens on page 1, where there is nothing to go back to.
        if (_prevItem)
            _prevItem->SetInactive(true);
        RepaintAll(nullptr);
    }
    // Without a page there is nothing to show but the done button.
    if (pages < 1)
        return;
    const size_t p = static_cast<size_t>(_currentPage - 1);
    _pictureItem = AddImage(d->_rulesImage, d->_rulesImagePos.x, d->_rulesImagePos.y, pages, 0, true, kPictureId, 1,
                            0);
    _titleItem = AddText(d->_titles[p], d->_titlePos.x, d->_titlePos.y, 0, d->_titleColor, d->_titleFont,
                         d->_titleJustify, d->_titleWidth);
    if (_titleItem) {
        _titleItem->SetShadowDepth(d->_titleShadowDepth);
        _titleItem->SetText(d->_titles[p]);
    }
    _ruleItem = AddTextBox(d->_rules[p], d->_textPos.x, d->_textPos.y, d->_textColor, d->_textFont, d->_textJustify,
                           d->_textDim, 2, 0);
    if (_ruleItem) {
        _ruleItem->SetShadowDepth(d->_textShadowDepth);
        _ruleItem->SetText(d->_rules[p]);
    }
}

// Needs a description and a _currentPage within 1 and the page count; DialogButtonClicked returns
// early when there are no pages.
void RulesDialog::ShowPage()
{
    const size_t p = static_cast<size_t>(_currentPage - 1);
    if (_titleItem) {
        _titleItem->SetText(_config->_titles[p]);
        _titleItem->SetDirty();
    }
    if (_ruleItem) {
        _ruleItem->SetText(_config->_rules[p]);
        _ruleItem->SetDirty();
    }
    if (_pictureItem) {
        _pictureItem->SetFrame(_currentPage - 1, 0);
        _pictureItem->SetDirty();
    }
    RepaintAll(nullptr);
}

void RulesDialog::DialogButtonClicked(int, int itemId, int)
{
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
    const int pages = GetPageCount();
    // Other buttons, done included, only make the sound here.
    if (pages < 1 || (itemId != kNextId && itemId != kPrevId))
        return;
    if (itemId == kNextId) {
        // With 3 pages, next on page 2 gives 3 and switches next off; prev is switched on, since a
        // page now lies behind.
        _currentPage = std::min(pages, _currentPage + 1);
        if (_nextItem && _currentPage == pages)
            _nextItem->SetInactive(true);
        if (_prevItem)
            _prevItem->SetInactive(false);
    } else {
        _currentPage = std::max(1, _currentPage - 1);
        if (_prevItem && _currentPage == 1)
            _prevItem->SetInactive(true);
        if (_nextItem)
            _nextItem->SetInactive(false);
    }
    // Both pointers are null when there is a single page.
    for (DialogItem* button : {_nextItem, _prevItem}) {
        if (button)
            button->SetDirty();
    }
    ShowPage();
}
