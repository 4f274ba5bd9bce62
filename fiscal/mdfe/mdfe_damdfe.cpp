/*
 * Ties a DAMDFE printer to its component and works out the folder for its PDFs from the manifest's
 * issuer and date. The link is kept at both ends, and without a component the given path comes
 * back unchanged.
 */
#include "fiscal/mdfe/mdfe_damdfe.h"

#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_model.h"

#include <QDateTime>

// Explicit instantiation puts the template's members into this unit, where the component and model
// headers are both included.
template class talvex::dfe::ImpressoDaFamilia<TRUVeMDFe, RUVeMDFe::TMDFe>;

TRUVeMDFeDAMDFeClass::TRUVeMDFeDAMDFeClass() = default;

TRUVeMDFeDAMDFeClass::~TRUVeMDFeDAMDFeClass() = default;

void TRUVeMDFeDAMDFeClass::SetRUVeMDFe(TRUVeDFe* AValue) {
    talvex::dfe::ligarAoComponente(FComponente, AValue, this,
                                   QStringLiteral("DAMDFe deve ser do tipo TRUVeMDFe"), &TRUVeMDFe::DAMDFE,
                                   &TRUVeMDFe::SetDAMDFE);
}

QString TRUVeMDFeDAMDFeClass::SepararPathPDF(const QString& aPath) {
    const RUVeMDFe::TMDFe* primeiro = FComponente ? FComponente->PrimeiroManifesto() : nullptr;
    return primeiro ? SepararPathPDF(aPath, *primeiro) : aPath;
}

QString TRUVeMDFeDAMDFeClass::SepararPathPDF(const QString& aPath, const RUVeMDFe::TMDFe& AMDFe) {
    if (!FComponente)
        return aPath;
    TArquivosConfMDFe& arq = FComponente->Configuracoes().Arquivos();
    // With EmissaoPathMDFe set, a manifest issued in May and printed in June is filed by its May
    // date; otherwise today's date counts.
    const QDateTime data = arq.EmissaoPathMDFe ? AMDFe.Ide.dhEmi : QDateTime::currentDateTime();
    const QString modelo = FComponente->GetNomeModeloDFe();
    return arq.GetPath(aPath, QStringLiteral("MDFe"), AMDFe.Emit.CNPJCPF, AMDFe.Emit.IE, data, modelo);
}

void TRUVeMDFeDAMDFeClass::ImprimirDAMDFe(RUVeMDFe::TMDFe*) {
    naoImplementado("ImprimirDAMDFe");
}
void TRUVeMDFeDAMDFeClass::ImprimirDAMDFePDF(RUVeMDFe::TMDFe*) {
    naoImplementado("ImprimirDAMDFePDF");
}
void TRUVeMDFeDAMDFeClass::ImprimirDAMDFePDF(QIODevice*, RUVeMDFe::TMDFe*) {
    naoImplementado("ImprimirDAMDFePDF");
}
