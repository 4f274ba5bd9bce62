#include "fiscal/mdfe/mdfe_damdfe.h"

#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_model.h"

#include <QDateTime>

TRUVeMDFeDAMDFeClass::TRUVeMDFeDAMDFeClass() = default;

TRUVeMDFeDAMDFeClass::~TRUVeMDFeDAMDFeClass() {
    if (FRUVeMDFe)
        FRUVeMDFe->Notification(this);
}

void TRUVeMDFeDAMDFeClass::SetRUVeMDFe(TRUVeDFe* AValue) {
    talvex::dfe::ligarAoComponente(FRUVeMDFe, AValue, this,
                                   QStringLiteral("DAMDFe deve ser do tipo TRUVeMDFe"), &TRUVeMDFe::DAMDFE,
                                   &TRUVeMDFe::SetDAMDFE);
}

void TRUVeMDFeDAMDFeClass::Notification(const void* AComponent) {
    if (FRUVeMDFe && AComponent == static_cast<const void*>(FRUVeMDFe))
        FRUVeMDFe = nullptr;
}

QString TRUVeMDFeDAMDFeClass::CaractereQuebraDeLinha() const {
    return FRUVeMDFe ? FRUVeMDFe->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

QString TRUVeMDFeDAMDFeClass::SepararPathPDF(const QString& aPath) {
    const RUVeMDFe::TMDFe* primeiro = FRUVeMDFe ? FRUVeMDFe->PrimeiroManifesto() : nullptr;
    return primeiro ? SepararPathPDF(aPath, *primeiro) : aPath;
}

QString TRUVeMDFeDAMDFeClass::SepararPathPDF(const QString& aPath, const RUVeMDFe::TMDFe& AMDFe) {
    if (!FRUVeMDFe)
        return aPath;
    TArquivosConfMDFe& arq = FRUVeMDFe->Configuracoes().Arquivos();
    const QDateTime data = arq.EmissaoPathMDFe ? AMDFe.Ide.dhEmi : QDateTime::currentDateTime();
    const QString modelo = FRUVeMDFe->GetNomeModeloDFe();
    return arq.GetPath(aPath, QStringLiteral("MDFe"), AMDFe.Emit.CNPJCPF, AMDFe.Emit.IE, data, modelo);
}

namespace {
[[noreturn]] void naoImplementadoMDFe(const char* operacao) {
    throw ERUVeDFeException(QString::fromLatin1(operacao));
}
} // namespace

void TRUVeMDFeDAMDFeClass::ImprimirDAMDFe(RUVeMDFe::TMDFe*) {
    naoImplementadoMDFe("ImprimirDAMDFe");
}
void TRUVeMDFeDAMDFeClass::ImprimirDAMDFePDF(RUVeMDFe::TMDFe*) {
    naoImplementadoMDFe("ImprimirDAMDFePDF");
}
void TRUVeMDFeDAMDFeClass::ImprimirDAMDFePDF(QIODevice*, RUVeMDFe::TMDFe*) {
    naoImplementadoMDFe("ImprimirDAMDFePDF");
}
void TRUVeMDFeDAMDFeClass::ImprimirEVENTO(RUVeMDFe::TMDFe*) {
    naoImplementadoMDFe("ImprimirEVENTO");
}
void TRUVeMDFeDAMDFeClass::ImprimirEVENTOPDF(RUVeMDFe::TMDFe*) {
    naoImplementadoMDFe("ImprimirEVENTOPDF");
}
void TRUVeMDFeDAMDFeClass::ImprimirEVENTOPDF(QIODevice*, RUVeMDFe::TMDFe*) {
    naoImplementadoMDFe("ImprimirEVENTOPDF");
}
