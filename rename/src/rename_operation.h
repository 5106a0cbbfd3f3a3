#pragma once

#include "apply_insert_replace.h"
#include "apply_track_numbers.h"
#include "convert_case.h"
#include "format_song_list_line.h"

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
// values from one run to the next. Each is the index of the chosen button of
// Option2, Option1, Option3, Option7, Option6 and Option8.
struct RunOptions {
    RenameOperation operation = RenameOperation::InsertReplace;
    InsertKind insertKind = InsertKind::Replace;
    kvero::CaseStyle artistStyle = kvero::CaseStyle::EachWordCapital;
    kvero::CaseStyle titleStyle = kvero::CaseStyle::SentenceCase;
    kvero::TrackMode trackMode = kvero::TrackMode::StripLeading;
    kvero::SongListKey songListKey = kvero::SongListKey::ByArtist;
};
