#pragma once

class QButtonGroup;
class QFrame;
class QPlainTextEdit;
class QWidget;

// Frame9, the panel of the song list: the sort key Option8 (button ids are
// the keys' indexes) and the finished list in Text7.
struct SongListPanel {
    QFrame* frame;
    QButtonGroup* keys;    // Option8
    QPlainTextEdit* list;  // Text7
};

SongListPanel BuildSongListPanel(QWidget* window);
