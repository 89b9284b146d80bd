#pragma once

#include <QPoint>
#include <QToolButton>

// A small square button on an OVAnchoredButtonBar. The bar tells it whether
// it touches either end of the bar; pressed, it comes in front of its
// neighbours so its border shows whole.
class OVAnchoredButton : public QToolButton
{
    Q_OBJECT
public:
    // Inset (0, 0) on a bordered bar, (1, 1) on one at the bottom of a window,
    // as the last bar made.
    explicit OVAnchoredButton(QWidget *parent = nullptr);

    bool isAtLeftEdgeOfBar() const { return m_isAtLeftEdgeOfBar; }
    void setIsAtLeftEdgeOfBar(bool atEdge) { m_isAtLeftEdgeOfBar = atEdge; }
    bool isAtRightEdgeOfBar() const { return m_isAtRightEdgeOfBar; }
    void setIsAtRightEdgeOfBar(bool atEdge) { m_isAtRightEdgeOfBar = atEdge; }
    QPoint topAndLeftInset() const { return m_topAndLeftInset; }
    void setTopAndLeftInset(const QPoint &inset) { m_topAndLeftInset = inset; }

    static constexpr int Height = 24;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isAtLeftEdgeOfBar = false;
    bool m_isAtRightEdgeOfBar = false;
    QPoint m_topAndLeftInset;
};
