#pragma once
// The number boxes of the special item designers: entering one selects its text and tints it
// light red; leaving it with a text that is no number shows message 100 and takes the focus back
// (the tint stays), otherwise the tint goes and the optional tidy step rewrites the text.
#include <QObject>
#include <functional>
#include <vector>

class QDialog;
class QLineEdit;

namespace qv::items {

class NumberBoxes : public QObject {
public:
    explicit NumberBoxes(QDialog *owner);
    // tidy: run on a box left with a number (the glass sizes show one decimal).
    void watch(QLineEdit *box, std::function<void(QLineEdit *)> tidy = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *owner_;
    std::vector<std::pair<QLineEdit *, std::function<void(QLineEdit *)>>> boxes_;
};

}  // namespace qv::items
