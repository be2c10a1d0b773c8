#pragma once
// TNumEdit: a single-line edit for a number. The value lives in the text; typed keys are
// filtered so that the text stays a number with at most Decimals decimal digits; without the
// focus the edit paints the value formatted, with thousands separators when ShowSeparator is set.
// Separators are the user's regional ones (QLocale()).

#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const { return TextToValue(text()); }
    void setValue(double value);
    int Decimals() const { return FDecimals; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);
    double MinValue() const { return FMinValue; }
    void setMinValue(double v) { FMinValue = v; }
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double v) { FMaxValue = v; }

    // Raised (through the guard) when the value fails the range check on exit; without it the
    // edit beeps.
    std::function<void(QObject* sender)> OnOutOfRange;

    // The number a text stands for: digits and the first decimal separator count, a leading "-"
    // negates, everything else is skipped.
    static double TextToValue(const QString& text);

    // What the edit shows while it does not have the focus.
    QString DisplayText() const;
    // The value with exactly Decimals decimals, without thousands separators.
    QString FixedText(double value) const;

signals:
    // The edit was left with a value in range (the exit event of the control).
    void exited();
    // A key was refused; the edit beeped.
    void beeped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool FilterKey(int& key);
    void ToggleSign(int& key);
    void HandleDecimalSeparator(int& key);
    void LimitDecimals(int& key);
    bool CheckRange() const;
    QMargins CalcTextMargins() const;

    bool allSelected() const { return selectedText().length() == text().length(); }
    bool fitsInBox(const QString& candidate) const;
    void refuse(int& key);
    static QChar decimalSeparator();

    int FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool selectOnMouseDown_ = false;
    bool entered_ = false;  // the edit holds the focus of its window
};
