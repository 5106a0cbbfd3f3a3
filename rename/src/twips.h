#pragma once
#include <QWidget>

// Window geometry is designed in twips: 15 twips make one device-independent pixel.
constexpr int TwipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

// A window's designed height includes its caption bar and borders; this much
// of it is not client area.
constexpr int kCaptionAndBordersTwips = 480;
