#pragma once
// The game's rules, page by page: a picture, a title and a rule on each page, turned with the
// next (id 3) and previous (id 4) buttons; done (id 1) closes. With one page only done is
// shown, and a description without pages shows done alone.
#include "dialogs/CastMemberDialogResizable.h"

class ConfigFileRulesDialog;

class RulesDialog : public CastMemberDialogResizable {
public:
    static constexpr int kDoneId = 1;
    static constexpr int kNextId = 3;
    static constexpr int kPrevId = 4;
    static constexpr int kPictureId = -1;

    RulesDialog(ConfigFileRulesDialog* config, Cast* cast, int id, DialogAttributes* look, DialogListener* listener);

    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    virtual void AddItems();

    int GetCurrentPage() const { return _currentPage; }
    // The pages the description gives.
    int GetPageCount() const;
    DialogItem* GetTitleItem() const { return _titleItem; }
    DialogItem* GetRuleItem() const { return _ruleItem; }
    DialogItem* GetPictureItem() const { return _pictureItem; }
    DialogItem* GetNextItem() const { return _nextItem; }
    DialogItem* GetPrevItem() const { return _prevItem; }

private:
    void ShowPage();

    int _currentPage = 1;
    ConfigFileRulesDialog* _config; // not owned
    // Items of the dialog (it owns them).
    DialogItem* _titleItem = nullptr;
    DialogItem* _ruleItem = nullptr;
    DialogItem* _pictureItem = nullptr;
    DialogItem* _nextItem = nullptr;
    DialogItem* _prevItem = nullptr;
};
