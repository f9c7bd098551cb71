/*
 * Reads the whole panel layout in the constructor and leaves it in public fields, which the panel
 * then uses to place its sprites.
 */
#include "game/panel/CLeftPanelConfigFile.h"

#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/NumberConvert.h"

CLeftPanelConfigFile::CLeftPanelConfigFile(const std::u16string& name) : ConfigFile(name)
{
    SetName(u"CLeftPanelConfigFile");
    const std::u16string ui = u"UIElements";
    const FrPoint origin(0, 0);
    bgPos = ValueAsPoint(ui, u"bgpos", origin);
    timerBgPos = ValueAsPoint(ui, u"timerbgpos", origin);
    shelterPos = ValueAsPoint(ui, u"shelterpos", origin);
    donationBoxPos = ValueAsPoint(ui, u"donationboxpos", origin);
    menuPos = ValueAsPoint(ui, u"menupos", origin);
    mapPos = ValueAsPoint(ui, u"mappos", origin);
    hintPos = ValueAsPoint(ui, u"hintpos", origin);
    evidencePos = ValueAsPoint(ui, u"evidencepos", origin);
    // The number from the file goes through FileLimits before it drives the loop; the file name
    // and key are passed along to identify it. The default of 0 means no slots.
    const int count = FileLimits::Count(NumberConvert::TruncateToInt(Value(ui, u"vehicleslots", 0.0)), GetFileName(),
                                        u"[" + ui + u"] vehicleslots");
    // Sections count from 0: a count of 3 reads vehicleslot0 to vehicleslot2. Their order becomes
    // the order of the panel's nodes, so vehicleslot0 is the one that shows the newest pet.
    for (int i = 0; i < count; ++i) {
        const std::u16string section = Fmt::Format(u"vehicleslot%d", i);
        Slot slot;
        slot.size = ValueAsPoint(section, u"size", FrPoint(22, 22));
        slot.pos = ValueAsPoint(section, u"pos", origin);
        slot.priority = NumberConvert::TruncateToInt(Value(section, u"priority", 1.0));
        slots.push_back(slot);
    }
}

CLeftPanelConfigFile::~CLeftPanelConfigFile() = default;
