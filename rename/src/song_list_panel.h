#pragma once

class QFrame;
class QPlainTextEdit;
class QWidget;

// Frame9, the panel of the song list, with the finished list in Text7.
struct SongListPanel {
    QFrame* frame;
    QPlainTextEdit* list;  // Text7
};

SongListPanel BuildSongListPanel(QWidget* window);
