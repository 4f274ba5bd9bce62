#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace talvex::services {

// One worked period of the order's hour bank, as the layout-4 screen shows it.
struct PeriodoHoras {
    QDateTime Inicio, Final;
    double TotalHora = 0;
};

// What the rental order screens (layouts 2 and 4) hand a printout: the order, the document and its options.
struct ImpressaoLocacao {
    enum class Documento { OrdemServico, Devolucao, NotaFatura, Contrato, OrdemPersonalizada };
    Documento Tipo = Documento::OrdemServico;
    int Layout = 2;
    int CodServ = 0;
    bool Promissoria = false; // "Promi&ssória"
    // The instalments marked in the instalment grid (PARCELA, in marking order, at most 16); none: all.
    QList<int> Parcelas;
    // The customer-specific order: "Banco de Horas", "Oc&ultar Valores", the hour bank and its total.
    bool BancoDeHoras = false, OcultarValores = false;
    QList<PeriodoHoras> BancoHoras;
    double TotalGeralHoras = 0;
    // Empty: previewed; otherwise saved there as PDF without a preview.
    QString ArquivoPdf;
};

// The rental orders' printouts. One set is installed by the program; none raises the message that says to
// update the program.
class IImpressosLocacao {
public:
    virtual ~IImpressosLocacao() = default;
    virtual void Imprimir(const ImpressaoLocacao& impressao) = 0;
};

std::shared_ptr<IImpressosLocacao>& ImpressosLocacao();

} // namespace talvex::services
