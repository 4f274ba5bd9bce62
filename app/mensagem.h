#pragma once

#include <QDateTime>
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// A notice that closes itself after a countdown shown on its OK button. A click on the notice, or a key on
// the button, stops the countdown and leaves it waiting for OK.
class TFrmMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMensagem(QWidget* owner = nullptr);

    QString Mensagem() const;
    void SetMensagem(const QString& value);
    // Milliseconds; 0 or less waits for OK.
    int TempoEspera = 0;

    QLabel* lMensagem = nullptr;
    QPushButton* btOk = nullptr;
    QTimer* tEspera = nullptr;

    bool Contando() const;
    void tEsperaTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void pararContagem();
    QDateTime m_fim;
    int m_alturaBase = 0;
};
