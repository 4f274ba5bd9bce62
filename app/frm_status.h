#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class TRUVeNFe;
class TRUVeMDFe;
class TRUVeCTe;
class TRUVeNFSeX;
class TRUVeSAT;

namespace RUVeMDFeConversao {
enum class TStatusRUVeMDFe;
}
namespace RUVeCTeConversao {
enum class TStatusRUVeCTe : std::uint8_t;
}
namespace RUVeNFeConversao {
enum class TStatusRUVeNFe : std::uint8_t;
}
namespace RUVeNFSeXConversao {
enum class TStatusRUVeNFSe;
}

// The small borderless window that follows a fiscal component's web-service calls: a heading over the
// status line.
class TFrmStatus : public QDialog {
    Q_OBJECT
public:
    explicit TFrmStatus(QWidget* parent = nullptr);
    QLabel* lblStatus = nullptr;

    // The window of the run: made on first use, kept until the program ends; null before.
    static TFrmStatus* Instancia();
    // A state with a line shows it in front of the main window and repaints; a hiding state hides it;
    // any other state only lets the window repaint.
    static void Mostrar(const QString& linha);
    static void Ocultar();
    static void Processar();
};

namespace talvex::app {
// The line of an NF-e state; nothing for the idle state (hide) and for the states without one.
std::optional<QString> LinhaStatusNFe(RUVeNFeConversao::TStatusRUVeNFe status);
// The NF-e component's OnStatusChange: the status window follows its state.
void StatusNFe(const TRUVeNFe& nfe);
// The same for the MDF-e component; its distribution and e-mail states leave the window as it is.
std::optional<QString> LinhaStatusMDFe(RUVeMDFeConversao::TStatusRUVeMDFe status);
void StatusMDFe(const TRUVeMDFe& mdfe);
// The same for the CT-e component; its distribution and free-sending states leave the window as it is.
std::optional<QString> LinhaStatusCTe(RUVeCTeConversao::TStatusRUVeCTe status);
void StatusCTe(const TRUVeCTe& cte);
// The same for the NFS-e component; its session, token and query-family states leave the window as it is.
std::optional<QString> LinhaStatusNFSe(RUVeNFSeXConversao::TStatusRUVeNFSe status);
void StatusNFSe(const TRUVeNFSeX& nfse);
// The SAT component's OnAguardandoRespostaChange: while the MF-e integrator is awaited the window says so
// (and keeps repainting); idle again, it hides.
void StatusSAT(const TRUVeSAT& sat);
} // namespace talvex::app
