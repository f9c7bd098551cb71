/*
 * Builds a card whose picture and three text lines are separate sprites, and passes the card's
 * moves, scale, priority and visibility on to them. GetDetails returns just the details that
 * exist, so the loops over it also work after RemoveDetails. Open and Close change the open flag
 * at once; in an animated change the card turns over later, when the animation reaches its cue
 * points.
 */
#include "game/minigames/CFlyer.h"

#include "game/minigames/CMatchFlyerScreen.h"
#include "game/minigames/CMtfConfigFile.h"
#include "game/pets/CPetsInfo.h"
#include "graphics/Font.h"
#include "sprites/CastMemberTextImage.h"

namespace {
const Color kTextColor(0, 0, 0, 255);
} // namespace

CFlyer::CFlyer(CMatchFlyerScreen* screen, const std::u16string& petId)
    : CastMemberImage(screen->GetScreenCast(), u"img_flyer", 0, 0, kPriority, false), _screen(screen), _petId(petId)
{
    SetName(u"flyer");
    CMtfConfigFile* config = screen->GetConfig();
    CPetsInfo* pets = screen->GetPets();
    const std::u16string image = pets ? pets->GetPetNormalImageById(petId) : std::u16string();
    _picture = new CastMemberImage(screen->GetScreenCast(), image, 0, 0, kPriority, false);
    std::u16string kind = pets ? pets->GetPetKindById(petId) : std::u16string();
    const std::u16string age = pets ? pets->GetPetAgeById(petId) : std::u16string();
    // Kind "Cat" with age "2 years" reads "Cat, 2 years"; with no age the line stays "Cat",
    // without a dangling comma.
    if (!age.empty())
        kind += u", " + age;
    _name = NewLine(pets ? pets->GetPetNameById(petId) : std::u16string(), config ? config->GetTitleFont() : nullptr);
    _kind = NewLine(kind, config ? config->GetTextFont() : nullptr);
    _description =
        NewLine(pets ? pets->GetPetDescriptionById(petId) : std::u16string(), config ? config->GetDescFont() : nullptr);
    for (CastMember* detail : GetDetails()) {
        detail->Hide();
        AddToGroup(detail);
    }
    // The details were created at (0, 0), so the move handler is called directly to put them in
    // their places on the card.
    OnMove(GetX(), GetY(), false);
    ShowSide(false);
}

void CFlyer::ShowSide(bool front)
{
    // A picture with a single frame has no back to turn to and keeps its frame.
    if (GetNumFrames() > 1)
        SetFrame(front ? 1 : 0, 0);
}

// The details belong to the cast: RemoveDetails lets them go before the card goes.
CFlyer::~CFlyer() = default;

CastMemberTextImage* CFlyer::NewLine(const std::u16string& text, Font* font)
{
    return new CastMemberTextImage(_screen->GetScreenCast(), text, font, kTextColor, 0, 0, kPriority, 0, 0);
}

std::vector<CastMember*> CFlyer::GetDetails() const
{
    std::vector<CastMember*> details;
    // The casts give the braced list one element type, which the loop needs.
    for (CastMember* m : {static_cast<CastMember*>(_picture), static_cast<CastMember*>(_name),
                          static_cast<CastMember*>(_kind), static_cast<CastMember*>(_description)}) {
        if (m)
            details.push_back(m);
    }
    return details;
}

void CFlyer::Show()
{
    CastMemberImage::Show();
    if (_open) {
        for (CastMember* detail : GetDetails())
            detail->Show();
    }
}

void CFlyer::Hide()
{
    CastMemberImage::Hide();
    // Details are hidden whether the flyer is open or not. The flag stays as it is, so a later
    // Show brings them back on an open flyer.
    for (CastMember* detail : GetDetails())
        detail->Hide();
}

void CFlyer::SetPriority(int priority, bool allowBelowOne)
{
    CastMemberImage::SetPriority(priority, allowBelowOne);
    for (CastMember* detail : GetDetails())
        detail->SetPriority(priority, allowBelowOne);
}

void CFlyer::PlaceLine(CastMemberTextImage* line, Font* font, int posY)
{
    if (!line)
        return;
    // The text is measured with its font when that is open; otherwise the line's own width has to
    // do.
    const int textW = font && font->IsOpen() ? font->TextDim(line->GetText()).width : line->GetW();
    // Centres the text on the card: with the card at x 100, 200 wide, and a text of 80, the line
    // starts at 100 + 100 - 40 = 160. A text wider than the card sticks out equally on both sides.
    line->Move(GetX() + GetW() / 2 - textW / 2, GetY() + posY);
}

void CFlyer::OnMove(int x, int y, bool stepped)
{
    CastMemberImage::OnMove(x, y, stepped);
    CMtfConfigFile* config = _screen->GetConfig();
    // Without a config there are no offsets to place by, so the details stay where they are.
    if (!config)
        return;
    if (_picture) {
        const FrPoint offset = config->GetAnimalImageOffset();
        _picture->Move(GetX() + offset.x, GetY() + offset.y);
    }
    PlaceLine(_name, config->GetTitleFont(), config->GetTitlePosY());
    PlaceLine(_kind, config->GetTextFont(), config->GetTextPosY());
    PlaceLine(_description, config->GetDescFont(), config->GetDescPosY());
}

void CFlyer::OnScale()
{
    CastMemberImage::OnScale();
    // Only the scale is passed on here; the places are worked out in OnMove.
    for (CastMember* detail : GetDetails())
        detail->SetScale(GetScaleX(), GetScaleY());
}

void CFlyer::CuePoint(int point)
{
    CastMemberImage::CuePoint(point);
    // The side and the details change in the same step, so the texts do not appear on the card's
    // back. Other cue points go to the base class alone.
    if (point == 1) {
        ShowSide(true);
        for (CastMember* detail : GetDetails())
            detail->Show();
    } else if (point == 2) {
        ShowSide(false);
        for (CastMember* detail : GetDetails())
            detail->Hide();
    }
}

void CFlyer::Open(bool instant)
{
    // Set before anything else because Show, called below, reads it to decide whether the details
    // appear.
    _open = true;
    if (!instant)
        ContinueAnimation(_screen->GetFlyerAnimation(), _screen, 0, 1);
    else {
        ShowSide(true);
        // A hidden flyer stays hidden; its details appear with the next Show.
        if (IsVisible())
            Show();
    }
}

void CFlyer::Close(bool instant)
{
    _open = false;
    if (!instant)
        ContinueAnimation(_screen->GetFlyerAnimation(), _screen, 3, 1);
    else {
        ShowSide(false);
        if (IsVisible())
            Show();
    }
}

void CFlyer::RemoveDetails()
{
    // The loop runs over a copy of the pointers. They are cleared afterwards because the released
    // details must not be used again; from then on moving or hiding the flyer touches the card
    // alone.
    for (CastMember* detail : GetDetails())
        _screen->ReleaseFromGroup(this, detail);
    _picture = nullptr;
    _name = nullptr;
    _kind = nullptr;
    _description = nullptr;
}
