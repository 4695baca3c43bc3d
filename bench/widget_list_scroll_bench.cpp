// Scrolling a list of 1,000 rows with a widget in every row, a page at a time from the top to the
// end, against a reference in the same process: a plain QListWidget that holds a widget for every
// row. The kit's list makes widgets only for the rows in view and reuses them.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "QtBenchMain.h"

#include "ui_controls/QWidgetListWidget.h"

using ui_controls::QWidgetListWidget;

namespace {

constexpr int kRows = 1000;
constexpr int kRowHeight = 40;
constexpr int kPage = 400;

QWidget* rowWidget(const QString& text) {
    auto* label = new QLabel(text);
    label->setMargin(4);
    return label;
}

void showAndSettle(QListWidget& list) {
    list.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

// Page by page to the end and back to the top; every step is laid out and painted.
int scrollThrough(QListWidget& list) {
    QScrollBar* bar = list.verticalScrollBar();
    int steps = 0;
    for (int v = 0; v <= bar->maximum() + kPage; v += kPage, ++steps) {
        bar->setValue(v);
        list.viewport()->repaint();
        QApplication::processEvents();
    }
    bar->setValue(0);
    list.viewport()->repaint();
    return steps;
}

void measureScrolling(benchmark::State& state, QListWidget& list) {
    showAndSettle(list);
    scrollThrough(list);
    int steps = 0;
    for (auto _ : state)
        steps = scrollThrough(list);
    state.SetItemsProcessed(state.iterations() * steps);
}

void BM_WidgetListScroll(benchmark::State& state) {
    QWidgetListWidget list;
    list.resize(300, kPage);
    list.setItemsSizeHint(QSize(280, kRowHeight));
    for (int i = 0; i < kRows; ++i)
        list.insertItem(i, new QListWidgetItem(QString::number(i)));
    QObject::connect(&list, &QWidgetListWidget::s_itemWidgetNeedCreate,
                     [&list](QListWidgetItem* item) { list.setItemWidget(item, rowWidget(item->text())); });
    QObject::connect(&list, &QWidgetListWidget::s_widgetItemChanged, [](QWidget* w, QListWidgetItem* item) {
        if (item)
            static_cast<QLabel*>(w)->setText(item->text());
    });
    measureScrolling(state, list);
    state.counters["widgets"] = list.shownWidgets().size() + list.freeWidgets().size();
}

void BM_ReferenceListAllWidgetsScroll(benchmark::State& state) {
    QListWidget list;
    list.resize(300, kPage);
    list.setUniformItemSizes(true);
    for (int i = 0; i < kRows; ++i) {
        auto* item = new QListWidgetItem(QString::number(i), &list);
        item->setSizeHint(QSize(280, kRowHeight));
        list.setItemWidget(item, rowWidget(item->text()));
    }
    measureScrolling(state, list);
    state.counters["widgets"] = kRows;
}

BENCHMARK(BM_WidgetListScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceListAllWidgetsScroll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
