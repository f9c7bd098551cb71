/*
 * Lays out and closes a dialog drawn over a single picture. Show turns the recorded buttons into
 * items, takes the size from the picture, makes the canvas, then attaches, places and fades in the
 * dialog. A release goes from MouseUp to ProcessDialogClosing, which commits or restores the items
 * and answers whether to detach.
 */
#include "dialogs/CastMemberDialogImage.h"

#include <algorithm>

#include "dialogs/DialogItem.h"
#include "dialogs/ImeHandler.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "sprites/Cast.h"

namespace {

constexpr int kMaxMemberW = 800;
constexpr int kMaxMemberH = 600;
constexpr int kResizableType = 9;

} // namespace

CastMemberDialogImage::CastMemberDialogImage(Cast* cast, int id, DialogAttributes* look, DialogListener* listener)
    : CastMemberDialog(cast, id, look, listener)
{
    SetName(u"DialogImage");
}

int CastMemberDialogImage::GetClassMemberType() { return kMemberType; }

void CastMemberDialogImage::Show(int standardButtons, int autoCloseMs, int x, int y, bool child)
{
    Show(standardButtons, autoCloseMs, x, y, child, 0);
}

void CastMemberDialogImage::Show(int standardButtons, int autoCloseMs, int x, int y, bool child, int)
{
    if (_shown || !PreShow())
        return;
    _autoCloseTime = autoCloseMs;
    _standardButtons = standardButtons;
    for (const auto& record : _buttonRecords) {
        if (!record->image)
            continue;
        DialogItem* item =
            AddButton(record->image, record->position.x, record->position.y, record->id, record->exitCode);
        if (!item)
            continue;
        if (record->exitCode == 1)
            SetEnterKeyItem(item);
        else if (record->exitCode == 2)
            SetEscKeyItem(item);
    }
    const int imageW = _backgroundImage ? _backgroundImage->GetW() : 0;
    const int imageH = _backgroundImage ? _backgroundImage->GetH() : 0;
    // The member is capped, but a canvas made here keeps the whole picture: 1000 by 500 gives a
    // member of 800 by 500 on a canvas of 1000 by 500.
    SetDimensions(std::min(imageW, kMaxMemberW), std::min(imageH, kMaxMemberH));
    if (!_canvas)
        CreateCanvas(imageW, imageH);
    InitCanvas();

    JoinScreenCast();
    if (AttachDialog(child)) {
        if (child)
            SetPriority(-1);
        if (GetClassMemberType() != kResizableType) {
            // Only the pair -1, -1 centres; -1 with 40 moves to exactly that place.
            if (x == -1 && y == -1)
                Center();
            else
                Move(x, y, true);
        } else if (x != -1 || y != -1) {
            // A resizable dialog keeps the place its description gave it.
            Move(x, y, true);
        }
        _shown = true;
        if (_fadeInTime < 1) {
            SetAlpha(255);
        } else {
            // Without this the dialog could appear at its old alpha before the fade begins.
            SetAlpha(0);
            FadeIn(_fadeInAlpha, static_cast<unsigned>(_fadeInTime), nullptr);
        }
        if (!_visible && GetW() > 0 && GetH() > 0 && _cast) {
            // Has to be qualified, because the Show overloads of this class hide the one without
            // arguments.
            CastMember::Show();
            Repaint();
        }
    }
    _moveOnShowPending = true;
    _neverShown = false;
}

void CastMemberDialogImage::UpdateBackground()
{
    if (!_backgroundImage || !_canvas)
        return;
    AlphaBackgroundBlitDispatcher(_backgroundImage, _canvas, 0, 0);
    // The overlay comes second so that it lies on top.
    if (_overlayImage)
        AlphaBackgroundBlitDispatcher(_overlayImage, _canvas, _overlayPosition.x, _overlayPosition.y);
    _canvas->AddDirtyRect(0, 0, static_cast<short>(_canvas->GetW()), static_cast<short>(_canvas->GetH()), true);
    _canvas->UpdateRects();
}

bool CastMemberDialogImage::MouseUp(int x, int y, int button)
{
    DialogItem* item = _pressedItem;
    if (item && item->GetKind() == DialogItem::KIND_SLIDER) {
        SliderStop();
    } else if (item && item->Contains(x, y)) {
        item->SetState(false);
        item->SetDirty();
        if (item->GetExit() == 0) {
            ReportButtonClicked(_listener, item->GetID(), button, button);
        } else if (ProcessDialogClosing(item, button)) {
            // The listener and the id are copied first, so that neither the item nor _listener is
            // read after the detach.
            DialogListener* outside = _listener;
            const int itemId = item->GetID();
            DetachDialog();
            ReportButtonClicked(outside, itemId, 0, 0);
            _pressedItem = nullptr;
            return true;
        }
    }
    // The report above may have led to another _pressedItem; then the old item is not touched.
    if (item && item->GetKind() != DialogItem::KIND_SLIDER && item == _pressedItem) {
        item->SetState(false);
        item->SetDirty();
    }
    _pressedItem = nullptr;
    Repaint();
    const bool answer = CastMember::MouseUp(x, y, button);
    if (_raiseOnDrag && !IsMoving())
        SetPriority(GetPrevPri());
    return answer;
}

bool CastMemberDialogImage::ProcessDialogClosing(DialogItem* item, int)
{
    // With no item there is nothing to close by, so the dialog stays open.
    if (!item)
        return false;
    const int exitCode = item->GetExit();
    if (exitCode == 1) {
        if (!ValidateCloseDialog(item->GetID()))
            return false;
        CommitItems(true);
        return true;
    }
    // Any other code reaches the final answer with the items as they are.
    if (exitCode == 2)
        RestoreItems();
    return true;
}
