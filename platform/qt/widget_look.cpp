#include "platform/qt/widget_look.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QStyleOption>

namespace vane::qt {
namespace {

// Desktop styles are laid out for text of about this height.
constexpr double kStyleTextPixels = 12;

// The application's style, grown with the widget text: margins and spacing
// in proportion to it; the message boxes' icons by whole steps, pixel for
// pixel like the screen beside them (the style has them in one small size);
// menu rows widened by their height (the style's check column grows with the
// row while its measure of the row does not, which cut long items short,
// "Le…设置", once the text is large); the dialogs' check boxes by whole
// steps like the icons. Buttons show their text alone, as on the handheld.
class WidgetStyle : public QProxyStyle {
public:
    explicit WidgetStyle(const WidgetMetrics& metrics)
        : factor_(std::max(1.0, metrics.textPixels / kStyleTextPixels)),
          zoom_(static_cast<int>(factor_)), focusShown_(metrics.focusShown) {}

    // The style marks the focus faintly, and only once it was moved by the
    // Tab key; with focusShown it is framed in the highlight colour however
    // it got there.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameFocusRect || !focusShown_) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), zoom_));
        painter->setBrush(Qt::NoBrush);
        const int inset = zoom_ / 2;
        painter->drawRect(option->rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter->restore();
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing: return static_cast<int>(std::lround(base * factor_));
        case PM_MessageBoxIconSize:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return base * zoom_;
        default: return base;
        }
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        QIcon icon = QProxyStyle::standardIcon(which, option, widget);
        if (which < SP_MessageBoxInformation || which > SP_MessageBoxQuestion || zoom_ == 1)
            return icon;
        const int base = QProxyStyle::pixelMetric(PM_MessageBoxIconSize, option, widget);
        const QPixmap small = icon.pixmap(base, base);
        if (!small.isNull())
            icon.addPixmap(small.scaled(small.size() * zoom_, Qt::IgnoreAspectRatio,
                                        Qt::FastTransformation));
        return icon;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_MenuItem) size.rwidth() += size.height();
        return size;
    }

private:
    double factor_;
    int zoom_;
    bool focusShown_;
};

}  // namespace

int BarHeight(const ScreenProfile& profile) { return 2 * profile.normalFontHeight + 2; }

WidgetMetrics MetricsFor(const ScreenProfile& profile, int scale) {
    scale = std::max(1, scale);
    return {profile.normalFontHeight * scale, BarHeight(profile) * scale, scale,
            profile.edition == Edition::Smartphone};
}

QFont WidgetFont(int pixelSize) {
    QFont font(QString::fromLatin1(kWidgetFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, pixelSize));
    // Unhinted: hinting the CJK face makes FreeType load dozens of its
    // reference glyphs at the first label drawn, which brought about 2 MB of
    // the face file into memory for no visible gain at the widgets' sizes.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void ApplyWidgetLook(const WidgetMetrics& metrics) {
    QApplication::setFont(WidgetFont(metrics.textPixels));
    QApplication::setStyle(new WidgetStyle(metrics));  // the application owns it
}

}  // namespace vane::qt
