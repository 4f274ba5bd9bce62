/*
 * Links the DACTE printer to its CT-e component and works out the folder for a PDF from that
 * component's settings. The one-argument path method picks the component's first document and
 * hands over to the two-argument one, which falls back to the given folder when nothing is linked.
 * The print operations here do nothing but pass their name to naoImplementado.
 */
#include "fiscal/cte/cte_dacte.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"

#include <QDateTime>

// The header declares this instantiation extern, so its one definition has to be made here for the
// program to link.
template class talvex::dfe::ImpressoDaFamilia<TRUVeCTe, RUVeCTe::TCTe>;

TRUVeCTeDACTEClass::TRUVeCTeDACTEClass() = default;

TRUVeCTeDACTEClass::~TRUVeCTeDACTEClass() = default;

void TRUVeCTeDACTEClass::SetRUVeCTE(TRUVeDFe* AValue) {
    talvex::dfe::ligarAoComponente(FComponente, AValue, this,
                                   QStringLiteral("DACTE deve ser do tipo TRUVeCTE"), &TRUVeCTe::DACTE,
                                   &TRUVeCTe::SetDACTE);
}

QString TRUVeCTeDACTEClass::SepararPathPDF(const QString& aPath) {
    const RUVeCTe::TCTe* primeiro = FComponente ? FComponente->PrimeiroConhecimento() : nullptr;
    return primeiro ? SepararPathPDF(aPath, *primeiro) : aPath;
}

QString TRUVeCTeDACTEClass::SepararPathPDF(const QString& aPath, const RUVeCTe::TCTe& ACTe) {
    if (!FComponente)
        return aPath;
    TArquivosConfCTe& arq = FComponente->Configuracoes().Arquivos();
    // Without EmissaoPathCTe the clock decides, so a document printed again next month gets next
    // month's date.
    const QDateTime data = arq.EmissaoPathCTe ? ACTe.ide->dhEmi : QDateTime::currentDateTime();
    QString modelo;
    if (arq.AdicionarLiteral) {
        // A GTV-e gets no folder of its kind here.
        switch (ACTe.ide->modelo) {
        case 0:
            modelo = FComponente->GetNomeModeloDFe();
            break;
        case 57:
            modelo = QStringLiteral("CTe");
            break;
        case 67:
            modelo = QStringLiteral("CTeOS");
            break;
        default:
            break;
        }
    }
    // With the literal on, model 57 passes CTe for both modelo arguments; with it off both are
    // empty.
    return arq.GetPath(aPath, modelo, ACTe.Emit->CNPJ, ACTe.Emit->IE, data, modelo);
}

void TRUVeCTeDACTEClass::ImprimirDACTe(RUVeCTe::TCTe*) {
    naoImplementado("ImprimirDACTE");
}
void TRUVeCTeDACTEClass::ImprimirDACTePDF(RUVeCTe::TCTe*) {
    naoImplementado("ImprimirDACTEPDF");
}
void TRUVeCTeDACTEClass::ImprimirDACTePDF(QIODevice*, RUVeCTe::TCTe*) {
    naoImplementado("ImprimirDACTEPDF");
}
void TRUVeCTeDACTEClass::ImprimirINUTILIZACAO(RUVeCTe::TCTe*) {
    naoImplementado("ImprimirINUTILIZACAO");
}
void TRUVeCTeDACTEClass::ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe*) {
    naoImplementado("ImprimirINUTILIZACAOPDF");
}
