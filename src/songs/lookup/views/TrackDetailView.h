// The page of one found song, pushed from the lookup's result list: the name
// the preset will take, the duration, the details rows (or "Retrieving
// Details..." while they are fetched, "Details Not Available", or the last
// error), buttons that open the song on the streaming service and in the
// music catalogue, and the add button. The rules are TrackDetailModel's.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "platform/ui/HostingController.h"
#include "songs/lookup/TrackDetailModel.h"

namespace tickora {

class AddTrackButton;

// A label with its colon in medium weight, then the value as it stands.
class TrackDetailRow : public QWidget {
    Q_OBJECT
  public:
    TrackDetailRow(const QString& label, const QString& value, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }

  private:
    QLabel* value_;
};

class TrackDetailView : public DeclarativeView {
    Q_OBJECT
  public:
    TrackDetailView(std::shared_ptr<TrackDetailModel> model, QWidget* parent = nullptr);

    // The page, titled with the song's name, ready to push.
    static std::shared_ptr<HostingController> makeViewController(const TrackInfo& track,
                                                                 std::shared_ptr<SongLookupModel> model);

    TrackDetailModel& model() { return *model_; }
    QLineEdit* nameField() const { return name_; }
    QLabel* durationLabel() const { return duration_; }
    QLabel* statusLabel() const { return status_; }
    QWidget* detailRows() const { return rows_; }
    TrackDetailRow* bpmRow() const { return bpm_; }
    TrackDetailRow* signatureRow() const { return signature_; }
    TrackDetailRow* keyRow() const { return key_; }
    QPushButton* spotifyButton() const { return spotify_; }
    QPushButton* appleMusicButton() const { return appleMusic_; }
    AddTrackButton* addButton() const { return add_; }

  protected:
    void refresh() override;
    void showEvent(QShowEvent* event) override;

  private:
    std::shared_ptr<TrackDetailModel> model_;
    QLineEdit* name_;
    QLabel* duration_;
    QLabel* status_;
    QWidget* rows_;
    TrackDetailRow* bpm_;
    TrackDetailRow* signature_;
    TrackDetailRow* key_;
    QPushButton* spotify_;
    QPushButton* appleMusic_;
    AddTrackButton* add_;
};

}  // namespace tickora
