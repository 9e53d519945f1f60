// Whether a widget shows the whole of a text: every character of it laid
// out inside the part of the widget that its parents leave in sight.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QRectF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vane::qt {

// The part of widget in sight within top (one of its parents), in widget's
// own coordinates.
inline QRect VisiblePart(const QWidget& widget, const QWidget& top) {
    QRect visible = widget.rect();
    for (const QWidget* w = &widget; w != &top && w->parentWidget() != nullptr; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        visible &= QRect(widget.mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return visible;
}

// Where the widget lays out its text, in its own coordinates, or nothing
// when it does not hold text: a label as labels lay out plain text in their
// contents rectangle; a widget that shows a document from that document's
// lines, each of which must follow the one before it in the text.
inline std::optional<QRectF> TextExtent(const QWidget& widget, QString* text) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        *text = label->text();
        int flags = static_cast<int>(label->alignment());
        if (label->wordWrap()) flags |= Qt::TextWordWrap;
        return QRectF(label->fontMetrics().boundingRect(label->contentsRect(), flags, *text));
    }
    const auto* document = widget.findChild<QTextDocument*>(QString(), Qt::FindDirectChildrenOnly);
    if (document == nullptr) return std::nullopt;
    *text = document->toPlainText();
    QRectF extent;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QPointF at = document->documentLayout()->blockBoundingRect(block).topLeft();
        const QTextLayout* layout = block.layout();
        int next = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            EXPECT_EQ(line.textStart(), next) << "characters left out of the layout";
            next = line.textStart() + line.textLength();
            extent |= line.naturalTextRect().translated(at);
        }
        EXPECT_EQ(next, block.length() - 1) << "characters left out of the layout";
    }
    return extent;
}

// The lines a widget that shows a document lays out, each where it lies in
// the widget; none for other widgets.
inline std::vector<QRectF> LineRects(const QWidget& widget) {
    std::vector<QRectF> lines;
    const auto* document = widget.findChild<QTextDocument*>(QString(), Qt::FindDirectChildrenOnly);
    if (document == nullptr) return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QPointF at = document->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            lines.push_back(block.layout()->lineAt(i).naturalTextRect().translated(at));
    }
    return lines;
}

// The widget in sight inside top that holds text; null when none does.
inline const QWidget* WidgetShowing(const QWidget& top, const QString& text) {
    for (const QWidget* child : top.findChildren<QWidget*>()) {
        QString held;
        if (child->isVisible() && TextExtent(*child, &held) && held == text) return child;
    }
    return nullptr;
}

// Every character of text is laid out inside the part of widget in sight within top.
inline void ExpectShowsWhole(const QWidget& widget, const QString& text, const QWidget& top) {
    QString shown;
    const std::optional<QRectF> extent = TextExtent(widget, &shown);
    ASSERT_TRUE(extent) << "the widget holds no text";
    EXPECT_EQ(shown, text);
    const QRect visible = VisiblePart(widget, top);
    // A glyph's last fraction of a pixel may pass the edge of what holds it.
    EXPECT_TRUE(QRectF(visible).adjusted(-0.5, -0.5, 0.5, 0.5).contains(*extent))
        << "text laid out over (" << extent->x() << "," << extent->y() << ") " << extent->width()
        << "x" << extent->height() << ", in sight (" << visible.x() << "," << visible.y() << ") "
        << visible.width() << "x" << visible.height();
}

}  // namespace vane::qt
