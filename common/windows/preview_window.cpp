/*
 * Shows a RunPlan as a three-column table of current name, new name and note, with optional text
 * lines and a counts line below. PlanModel holds the plan and derives every cell, tooltip and
 * colour from it through NoteOf and the plan's own checks. PreviewWindow::setContent hands the
 * plan to the model and returns the one it replaced, so the caller decides where the old plan is
 * destroyed. CountsText is static so it can be built with the plan, away from the window.
 */
#include "preview_window.h"

#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "legacy_names_encoding.h"

namespace kvero {

namespace {

// ColumnCount follows the last column, so it equals the number of columns.
enum Column { OldName, NewName, Note, ColumnCount };

QString NoteOf(const RunPlan& plan, const PlannedFile& file)
{
    if (!file.oldNameEncoding)
        return QStringLiteral("не будет обработан: %1 (её можно выбрать в меню списка файлов)").arg(file.refusal);
    if (!file.refusal.isEmpty()) return QStringLiteral("не будет обработан: ") + file.refusal;
    // Notes join with commas, so a UTF-8 copy numbered 2 reads "добавлен номер 2, копия".
    QStringList notes;
    if (*file.oldNameEncoding != TextEncoding::Utf8)
        notes << QStringLiteral("имя прочитано в %1").arg(LegacyEncodingName(*file.oldNameEncoding));
    if (plan.unchanged(file)) notes << QStringLiteral("без изменений");
    if (file.clashNumber > 0) notes << QStringLiteral("добавлен номер %1").arg(file.clashNumber);
    if (file.mode == TransferMode::Copy) notes << QStringLiteral("копия");
    return notes.join(QStringLiteral(", "));
}

}  // namespace

// The incoming plan is swapped in, and the plan shown until now goes back to the caller instead of
// being destroyed here.
RunPlan PlanModel::setPlan(RunPlan plan)
{
    // The same number of rows: only the texts change, and the view keeps its
    // place and selection while the user types.
    if (plan.files.size() == plan_.files.size()) {
        std::swap(plan_, plan);
        // Skipped for an empty plan, where rowCount() - 1 would give an invalid index.
        if (!plan_.files.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return plan;
    }
    // A different row count needs a reset, which drops the view's selection and scroll place.
    beginResetModel();
    std::swap(plan_, plan);
    endResetModel();
    return plan;
}

// The table is flat: a valid parent has no children.
int PlanModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(plan_.files.size()); }

int PlanModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PlanModel::data(const QModelIndex& index, int role) const
{
    // Any other role gets an empty value, so the view uses its defaults.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::ForegroundRole))
        return {};
    const PlannedFile file = plan_.files[index.row()];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case OldName: return file.oldName();
        // A refused file has no new name, so a dash stands in that column.
        case NewName: return file.refusal.isEmpty() ? file.targetName : QStringLiteral("—");
        // The tooltip repeats the cell, so a cut-off name can still be read whole.
        default: return NoteOf(plan_, file);
        }
    }
    if (role == Qt::ForegroundRole) {
        // Red wins over grey and grey over blue, and the blue clash mark leaves the current name
        // in its usual colour.
        if (!file.refusal.isEmpty()) return QBrush(QColor(192, 0, 0));
        if (plan_.unchanged(file)) return QBrush(QColor(128, 128, 128));
        if (file.clashNumber > 0 && index.column() != OldName) return QBrush(QColor(0, 0, 192));
    }
    return {};
}

QVariant PlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case OldName: return QStringLiteral("Имя сейчас");
    case NewName: return QStringLiteral("Новое имя");
    default: return QStringLiteral("Примечание");
    }
}

QString PreviewWindow::CountsText(const RunPlan& plan)
{
    int renamed = 0, unchanged = 0, numbered = 0, refused = 0;
    // A refused file counts only as refused, so renamed + unchanged + refused equals the total,
    // while numbered overlaps the first two: five files with one refused, one unchanged and two of
    // three renamed numbered give 5, 3, 1, 2, 1.
    for (qsizetype i = 0; i < plan.files.size(); ++i) {
        if (plan.files.refused(i)) {
            ++refused;
            continue;
        }
        if (plan.unchanged(i))
            ++unchanged;
        else
            ++renamed;
        if (plan.files.clashNumber(i) > 0) ++numbered;
    }
    return QStringLiteral("Выбрано файлов: %1. Новые имена: %2, без изменений: %3, с добавленным номером: %4, "
                          "не будут обработаны: %5.")
        .arg(plan.files.size())
        .arg(renamed)
        .arg(unchanged)
        .arg(numbered)
        .arg(refused);
}

PreviewWindow::PreviewWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), model_(new PlanModel(this)), table_(new QTableView(this)),
      linesCaption_(new QLabel(this)), lines_(new QPlainTextEdit(this)), counts_(new QLabel(this))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    table_->setObjectName(QStringLiteral("PreviewTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Fixed row heights and column widths: nothing is measured per row, so a
    // long list is shown anew at once.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Four pixels of padding above the font's line height.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(OldName, 260);
    table_->setColumnWidth(NewName, 260);
    table_->setAccessibleName(windowTitle());
    linesCaption_->setObjectName(QStringLiteral("PreviewLinesCaption"));
    lines_->setObjectName(QStringLiteral("PreviewLines"));
    lines_->setReadOnly(true);
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The caption's mnemonic moves the focus to the lines.
    linesCaption_->setBuddy(lines_);
    counts_->setObjectName(QStringLiteral("PreviewCounts"));
    counts_->setWordWrap(true);
    counts_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* layout = new QVBoxLayout(this);
    // The table takes three parts of the spare height for each part given to the lines.
    layout->addWidget(table_, 3);
    layout->addWidget(linesCaption_);
    layout->addWidget(lines_, 1);
    layout->addWidget(counts_);
    resize(760, 480);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    // QKeySequence::Cancel is Escape.
    if (event->matches(QKeySequence::Cancel))
        close();
    else
        QWidget::keyPressEvent(event);
}

RunPlan PreviewWindow::setContent(const PreviewContent& content)
{
    RunPlan shownBefore = model_->setPlan(content.plan);
    table_->setVisible(content.showFiles);
    const bool withLines = !content.linesCaption.isEmpty();
    linesCaption_->setVisible(withLines);
    lines_->setVisible(withLines);
    if (withLines) {
        linesCaption_->setText(content.linesCaption);
        const QString text = content.lines.join(u'\n');
        // Resetting the same text would throw away the reader's scroll and cursor position on each
        // replan.
        if (text != shownLines_) {
            shownLines_ = text;
            lines_->setPlainText(text);
        }
    }
    // A refusal of the whole run takes the counts' place, trimmed of surrounding whitespace.
    counts_->setText(content.refusal.isEmpty() ? content.counts : content.refusal.trimmed());
    return shownBefore;
}

}  // namespace kvero
