#pragma once

#include "components/ruve_device.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

// "Porta Serial": the serial-line settings of a device of its own, applied to it at each change. The
// receipt-printer page copies the printer device's settings in and, on OK, back out.
class TfrConfiguraSerial : public QDialog {
    Q_OBJECT
public:
    explicit TfrConfiguraSerial(QWidget* parent = nullptr);

    TRUVeDevice Device;
    QComboBox *cmbPortaSerial = nullptr, *cmbBaudRate = nullptr, *cmbDataBits = nullptr, *cmbParity = nullptr,
              *cmbStopBits = nullptr, *cmbHandShaking = nullptr;
    QCheckBox *chkHardFlow = nullptr, *chkSoftFlow = nullptr;
    QSpinBox *edBuffer = nullptr, *edEspera = nullptr;

    // Positions every field from the device (also run when the dialog is shown).
    void MostrarDevice();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostrarFluxo();
    bool m_mostrando = false;
};
