/*
 * Carries out script keywords. ExecKeyword picks the action by keyword, reads the statement's
 * arguments by position as ints, floats or words, and calls the game code. Keywords that ask
 * something write the answer to ReturnValue, which the other keywords leave as it was.
 * CheckUpdateState consumes a one-shot flag, so a finished move is reported to only one query.
 */
#include "bindings/keywords_actions.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "anim/anim_objects.h"
#include "anim/hot_spots.h"
#include "anim/motion_table.h"
#include "anim/movers.h"
#include "base/graphics_objects.h"
#include "bindings/camera_commands.h"
#include "bindings/commands.h"
#include "platform/message_box.h"
#include "platform/palette.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "script/events.h"
#include "script/messages.h"
#include "script/parser.h"
#include "script/runner.h"
#include "shell/direct_x.h"
#include "shell/input.h"
#include "shell/timers.h"
#include "world/map_object.h"

// Modulo by zero is undefined, so n of 0 returns 0 without drawing a number; any other n reduces
// the platform's random number by n.
int RandomNum(int n) {
    if (n == 0) return 0;
    return platform::Rand() % n;
}

// When nothing is clicked the id is held as -1, and scripts are given 99 instead; any other id is
// passed through unchanged.
int GetClickedId() { return ClickedId == -1 ? 99 : ClickedId; }

void AnimatePalette(int first, int count) {
    // Only the entries within the table are applied, in order: a count reaching past it (up to
    // the largest int) passes over no more than its end.
    const int64_t end = std::min(int64_t{first} + std::max(count, 0),
                                 static_cast<int64_t>(std::size(PaletteTable)));
    // Worked: first -2 with count 5 gives end 3, so entries 0 to 2 are applied. A negative count
    // gives an end equal to first, so no entry is applied.
    for (int64_t entry = std::max(first, 0); entry < end; ++entry) {
        platform::Palette* palette = PaletteTable[entry];
        if (!palette) continue;
        if (BackBuffer) BackBuffer->SetPalette(palette);
        // A missing front buffer, or one that refuses the palette, raises the error box once for
        // each such entry. The back buffer is set without a check.
        if (!FrontBuffer || platform::Failed(FrontBuffer->SetPalette(palette)))
            platform::MessageBox(MsgSetPaletteFailed, CaptionError);
    }
}

int CheckUpdateState() {
    // The flag is cleared as it is read, so a second call returns -1 until something sets the flag
    // again.
    if (UpdateStateFlag == 0) return -1;
    UpdateStateFlag = 0;
    return MoverChannelRow(CurrentMoverChannel);
}

int RotateAnimObj(int kind, int entry, int a, float yawDegrees, int b) {
    // Returns 0 for any other kind, an entry outside the table, or a row MotionRowUsable rejects.
    // Otherwise the rotation acts on the entry's motion-table row.
    if (kind != AnimCharacterMotion || entry < 0 || entry >= AnimObjCount) return 0;
    int row = AnimObj[entry].row;
    if (!MotionRowUsable(row)) return 0;
    return RotateMotionObj(kind, row, a, yawDegrees, b);
}

namespace {

// The keyword's value for an assignment: 0 when no move has ended (or the camera's did), 1 for
// a character of an even motion-table row, 2 for an odd one.
int UpdateStateValue() {
    int row = CheckUpdateState();
    if (row < 0) return 0;
    return row % 2 == 0 ? 1 : 2;
}

}  // namespace

void ExecKeyword(int keyword, const ParsedStatement& s) {
    switch (keyword) {
        case KeywordSwapTexture: SwapTexture(IntArg(s, 0), IntArg(s, 1)); break;
        case KeywordSwapDeco: SwapDeco(IntArg(s, 0), IntArg(s, 1)); break;
        case KeywordSetCursor: SetActiveCursor(IntArg(s, 0)); break;
        case KeywordCheckActiveObj: ReturnValue = GetClickedId(); break;
        case KeywordUpdateDoor: UpdateDoor(IntArg(s, 0), IntArg(s, 1), FloatArg(s, 2)); break;
        case KeywordRandomNum: ReturnValue = RandomNum(IntArg(s, 0)); break;
        case KeywordSpriteAnim: SpriteAnim(IntArg(s, 0), IntArg(s, 1)); break;
        case KeywordCheckActiveCursor: ReturnValue = GetActiveCursor(); break;
        case KeywordCheckMotionState: ReturnValue = GetMotionEventArg(IntArg(s, 0)); break;
        case KeywordUnused: {
            Parsed.TokenCount = 1;
            // The palette's name is the statement's second word. The local string keeps that text
            // alive through the LoadPalette call.
            std::string name = WordArg(s, 1);
            LoadPalette(name.c_str());
            break;
        }
        case KeywordAnimatePalette: AnimatePalette(IntArg(s, 0), IntArg(s, 1)); break;
        case KeywordCheckTimer: ReturnValue = GetFiredTimer(); break;
        case KeywordInitTimer: ResetScriptTimers(); break;
        case KeywordSetTimer:
            SetScriptTimer(IntArg(s, 0), IntArg(s, 1), IntArg(s, 2), IntArg(s, 3));
            break;
        case KeywordToggleTimer: EnableScriptTimers(IntArg(s, 0)); break;
        case KeywordCheckUpdateState: ReturnValue = UpdateStateValue(); break;
        case KeywordReturnHotSpot: ReturnValue = GetHotSpotEventArg(IntArg(s, 0)); break;
        case KeywordMoveCamera:
            SetCameraPath(IntArg(s, 0), IntArg(s, 1), FloatArg(s, 2), IntArg(s, 3));
            break;
        case KeywordCheckHotSpot: {
            // The statement gives the mode first, then the hot spot.
            int out = -1;
            CheckHotSpots(IntArg(s, 1), IntArg(s, 0), &out);
            // ReturnValue stays -1 unless CheckHotSpots writes through the pointer.
            ReturnValue = out;
            break;
        }
        case KeywordRotateObj:
            RotateAnimObj(6, IntArg(s, 0), IntArg(s, 1), FloatArg(s, 2), IntArg(s, 3));
            break;
        default: break;  // loadMesh and the keywords the parser handles itself
    }
}
