#pragma once

#include <QFrame>

class QToolButton;
class QTimer;
enum class TDataSetState;

// The add, save, cancel, edit and delete buttons of a screen's edited dataset. The screen assigns the clicks
// and reports its data source's state; the buttons follow it on the next tick.
class TFrameBtnsCRUD : public QFrame {
    Q_OBJECT
public:
    explicit TFrameBtnsCRUD(QWidget* parent = nullptr);

    QToolButton* spbAdicionar = nullptr;
    QToolButton* spbSalvar = nullptr;
    QToolButton* spbCancelar = nullptr;
    QToolButton* spbEditar = nullptr;
    QToolButton* spbExcluir = nullptr;
    QTimer* Timer1 = nullptr;

    TDataSetState DataSetState() const { return m_state; }
    void SetDataSetState(TDataSetState value) { m_state = value; }

    void Timer1Timer();

private:
    TDataSetState m_state;
};
