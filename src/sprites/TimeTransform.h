#pragma once
// Easing curves of timed moves, scales and rotations of cast members.

typedef int TimeTransform;

enum : int {
    TT_LINEAR = 0,
    TT_LOG_EASE_IN = 1,      // slow start, fast end
    TT_LOG_EASE_OUT = 2,     // fast start, slow end
    TT_EASE_IN_OUT = 3,      // table T3
    TT_OVERSHOOT = 4,        // table T4, landing at 90
    TT_OVERSHOOT_EARLY = 5,  // same table, landing at 83
    TT_WOBBLE = 6,           // table T6
    TT_FAST_OVERSHOOT = 7,   // table T7
    TT_EASE_IN_LINEAR = 8,
    TT_CALLER_TABLE = 1000   // the table forms of MoveTo, ScaleTo and RotateTo
};

// Each curve table holds this many values, indexed by the percentage of time elapsed.
constexpr int kTimeTransformTableSize = 101;

// The table of curve tt (3 to 7), null for any other value.
const double* TimeTransformTable(TimeTransform tt);

// The landing index of curve tt: 100, 90, 83, 50, 90 for 3 to 7; 100 for any other value.
int TimeTransformLandingIndex(TimeTransform tt);

// The eased fraction for the fraction of time t (see CastMember::GetTimeTransformValue).
double TimeTransformValue(double t, TimeTransform tt, const double* table, double amplitude,
                          int landingIndex);
