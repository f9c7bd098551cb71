#pragma once
// A location on a map page: a button that stands for one or more search locations, each with
// a row of searches that are open (registered for the level and not yet played to the end) or
// closed, and beside it the number of clue items still hidden in its open searches. Disabled
// while none of its searches is open.
#include <string>
#include <utility>
#include <vector>

#include "core/FrPoint.h"
#include "sprites/CastMemberButton.h"

class CastMemberTextImage;
class CMapScreen;

class CMapLocationButton : public CastMemberButton {
public:
    static constexpr int kFirstId = 599;
    static constexpr int kPriority = 40;
    static constexpr int kCountPriority = 39;
    static constexpr int kCountWidth = 64;

    struct SearchSet {
        std::u16string location;
        std::vector<bool> open; // index 0 is search number 1
        bool mark = false;      // kept with the set, read by nothing
    };

    // In the screen's own cast; the screen's configuration must be read.
    CMapLocationButton(CMapScreen* screen, int page, int location, const std::u16string& image,
                       const FrPoint& position);
    ~CMapLocationButton() override;

    // Both act on the clue count too.
    void Show() override;
    void Hide() override;
    using CastMemberButton::Show;

    void AddSearchSet(const std::u16string& location, int count, bool mark);
    int FindSet(const std::u16string& location) const;
    std::u16string GetSetLocation(int index) const;
    int GetSetSearchCount(int index) const;
    bool IsSearchOpen(int set, int search) const;
    bool IsSearchClosed(const std::u16string& location, int search) const;
    bool HasOpenSearches() const;
    // (location, index from 0) of the first open search; ("", -1) when none is open.
    std::pair<std::u16string, int> GetFirstOpenSearch() const;
    // False when the set is missing, the index is outside its row or nothing changes.
    bool SetSearchOpen(const std::u16string& location, int search);
    bool SetSearchClosed(const std::u16string& location, int search);
    void OpenAllSearches();
    void CloseAllSearches();
    // The clue items left in the cached search screens of the open searches.
    void RefreshCluesCount();
    // Drops the clue count before the button leaves its cast.
    void RemoveCluesText();

    int GetPage() const { return _page; }
    CastMemberTextImage* GetCluesText() const { return _clueCount; }
    const std::vector<SearchSet>& GetSearchSets() const { return _sets; }

private:
    CMapScreen* _screen;                     // not owned
    int _page;
    CastMemberTextImage* _clueCount = nullptr; // owned through the cast
    std::vector<SearchSet> _sets;
};
