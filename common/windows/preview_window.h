#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include <functional>

#include "run_plan.h"

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace kvero {

// The rows of the preview: old name, new name, and what is special about it.
class PlanModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Returns the plan shown before.
    RunPlan setPlan(RunPlan plan);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    RunPlan plan_;
};

// What a run would do now, shown before it runs. The owner fills it anew
// whenever its controls or its selection change.
struct PreviewContent {
    RunPlan plan;
    bool showFiles = true;  // false: only the lines (a song list writes no file)
    QString refusal;        // the whole run would be refused, and why
    QString counts;         // CountsText of the plan, made where the plan is made
    QString linesCaption;   // empty: no lines
    QStringList lines;
};

// Plans a preview away from the window's thread: it holds copies only.
using PreviewJob = std::function<PreviewContent()>;

// "Предварительный просмотр": a window of its own, not modal, that lists the
// selected files in run order with their new names, marks unchanged names,
// clash numbers and refused files, and counts them at the bottom.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* owner);
    // Returns the plan shown before: freeing a plan of many files takes a
    // while, and the caller may do it away from the window's thread.
    RunPlan setContent(const PreviewContent& content);

    // The counts line at the bottom.
    static QString CountsText(const RunPlan& plan);

protected:
    // Escape closes it, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    PlanModel* model_;
    QTableView* table_;
    QLabel* linesCaption_;
    QPlainTextEdit* lines_;
    QLabel* counts_;
    QString shownLines_;
};

}  // namespace kvero
