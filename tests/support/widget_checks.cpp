/*
 * Widget-test helpers: a bounded run of the event loop, a check of the Tab order by object name,
 * and a pixel check for labels that let the window's painting show through. The pixel check
 * empties every caption and grabs the window once. It puts each caption back before judging that
 * label, so the labels end with the texts they began with.
 */
#include "tests/support/widget_checks.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

int runLoop() {
    QTimer bound;
    bound.setSingleShot(true);
    // The exit ends exec() from inside the loop, and bound dies when this call returns, so it
    // cannot fire in a later loop.
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    bound.start(10000);
    return QCoreApplication::exec();
}

void expectTabOrder(const QStringList& order) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), order.first());
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]) << "after " << i << " tabs";
    }
}

namespace {

// The part of the label that no sibling stacked above it covers, in window coordinates.
QRegion uncoveredPart(const QLabel& label, const QWidget& window) {
    const int inset = label.frameWidth();
    QRegion part(label.rect().adjusted(inset, inset, -inset, -inset));
    const QObjectList& siblings = label.parentWidget()->children();
    // A parent's children are painted in list order, later ones on top, so only siblings after the
    // label can cover it.
    for (qsizetype i = siblings.indexOf(&label) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        if (sibling && sibling->isVisibleTo(&window))
            part -= QRegion(sibling->geometry().translated(-label.pos()));
    }
    // The region is built in label coordinates, with each sibling shifted by -label.pos(), and
    // moved to window coordinates to match the grabbed image.
    return part.translated(label.mapTo(&window, QPoint(0, 0)));
}

} // namespace

QStringList labelsShowingWhatLiesBehind(QWidget& window) {
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    QStringList captions;
    for (QLabel* label : labels) {
        captions << label->text();
        label->clear();
    }
    const QImage image = window.grab().toImage();
    QStringList showing;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QLabel* label = labels[i];
        label->setText(captions[i]);
        if (!label->isVisibleTo(&window))
            continue;
        const QRegion part = uncoveredPart(*label, window);
        if (part.isEmpty())
            continue;
        // The first uncovered pixel gives the reference colour, and any other colour in the region
        // marks the label.
        const QRgb background = image.pixel(part.begin()->topLeft());
        bool plain = true;
        for (const QRect& rect : part)
            for (int y = rect.top(); y <= rect.bottom() && plain; ++y)
                for (int x = rect.left(); x <= rect.right() && plain; ++x)
                    plain = image.pixel(x, y) == background;
        if (!plain)
            showing << label->objectName();
    }
    return showing;
}
