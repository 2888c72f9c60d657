// The grouped list the declarative settings screens are made of: a scrolling
// column of sections, each with an optional header, rounded rows and a footer.
// Rows show a title, a value or a check mark, and may be tapped.
#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <string>

namespace tickora {

class FormRow : public QWidget {
    Q_OBJECT
  public:
    explicit FormRow(const std::string& title, QWidget* parent = nullptr);

    void setTitle(const std::string& title);
    std::string title() const { return title_->text().toStdString(); }
    void setValueText(const std::string& text);
    void setImage(const std::string& systemName);
    void setChecked(bool checked);
    bool isChecked() const { return checked_; }
    void setShowsDisclosure(bool shows);
    // A tap anywhere on the row.
    void setOnTap(std::function<void()> onTap);
    // Puts a control (a switch, a field) at the trailing end.
    void setAccessoryWidget(QWidget* widget);
    // Shows `widget` (owned by the row) in place of the icon and title, for a
    // label richer than a title beside a symbol. title() still answers the title.
    void setLeadingWidget(QWidget* widget);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* value_;
    QLabel* accessory_;
    QWidget* accessoryWidget_ = nullptr;
    bool checked_ = false;
    bool disclosure_ = false;
    std::function<void()> onTap_;
};

class FormSection : public QWidget {
    Q_OBJECT
  public:
    explicit FormSection(QWidget* parent = nullptr);

    void setHeader(const std::string& text);
    void setFooter(const std::string& text);
    std::string footer() const { return footer_->text().toStdString(); }
    QLabel* footerLabel() const { return footer_; }
    // Adds a row (owned by the section) and returns it.
    FormRow* addRow(const std::string& title);
    void addRowWidget(QWidget* row);
    void clearRows();
    int rowCount() const;

  private:
    QLabel* header_;
    QWidget* rows_;
    QLabel* footer_;
};

class Form : public QScrollArea {
  public:
    explicit Form(QWidget* parent = nullptr);
    FormSection* addSection();

  private:
    QWidget* column_;
};

}  // namespace tickora
