#pragma once

#include <QWidget>

// A plain background, light grey shading lighter towards the top.
class OVGradientView : public QWidget
{
    Q_OBJECT
public:
    explicit OVGradientView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
