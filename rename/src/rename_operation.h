#pragma once

#include "apply_insert_replace.h"

// The operations of a renaming run; the values are the indexes of Option2.
enum class RenameOperation {
    InsertReplace = 0,
    LetterCase = 1,
    TrackNumbers = 2,
    ChangeExtension = 3,
    TranslitConversion = 4,
    SongList = 5,
};
constexpr int kOperationCount = 6;

// The choices stored by the option groups of the main window; they keep their
// values from one run to the next. The styles, the track mode and the song-list
// key are the indexes of the Option3, Option7, Option6 and Option8 buttons.
struct RunOptions {
    RenameOperation operation = RenameOperation::InsertReplace;
    InsertKind insertKind = InsertKind::Replace;
    int artistStyle = 2;
    int titleStyle = 4;
    int trackMode = 0;
    int songListKey = 0;
};
