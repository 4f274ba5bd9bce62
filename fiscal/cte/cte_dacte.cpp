#include "fiscal/cte/cte_dacte.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"

#include <QDateTime>

TRUVeCTeDACTEClass::TRUVeCTeDACTEClass() = default;

TRUVeCTeDACTEClass::~TRUVeCTeDACTEClass() {
    if (FRUVeCTE)
        FRUVeCTE->Notification(this);
}

void TRUVeCTeDACTEClass::SetRUVeCTE(TRUVeDFe* AValue) {
    talvex::dfe::ligarAoComponente(FRUVeCTE, AValue, this, QStringLiteral("DACTE deve ser do tipo TRUVeCTE"),
                                   &TRUVeCTe::DACTE, &TRUVeCTe::SetDACTE);
}

void TRUVeCTeDACTEClass::Notification(const void* AComponent) {
    if (FRUVeCTE && AComponent == static_cast<const void*>(FRUVeCTE))
        FRUVeCTE = nullptr;
}

QString TRUVeCTeDACTEClass::CaractereQuebraDeLinha() const {
    return FRUVeCTE ? FRUVeCTE->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

QString TRUVeCTeDACTEClass::SepararPathPDF(const QString& aPath) {
    const RUVeCTe::TCTe* primeiro = FRUVeCTE ? FRUVeCTE->PrimeiroConhecimento() : nullptr;
    return primeiro ? SepararPathPDF(aPath, *primeiro) : aPath;
}

QString TRUVeCTeDACTEClass::SepararPathPDF(const QString& aPath, const RUVeCTe::TCTe& ACTe) {
    if (!FRUVeCTE)
        return aPath;
    TArquivosConfCTe& arq = FRUVeCTE->Configuracoes().Arquivos();
    const QDateTime data = arq.EmissaoPathCTe ? ACTe.ide->dhEmi : QDateTime::currentDateTime();
    QString modelo;
    if (arq.AdicionarLiteral) {
        // A GTV-e gets no folder of its kind here.
        switch (ACTe.ide->modelo) {
        case 0:
            modelo = FRUVeCTE->GetNomeModeloDFe();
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
    return arq.GetPath(aPath, modelo, ACTe.Emit->CNPJ, ACTe.Emit->IE, data, modelo);
}

namespace {
[[noreturn]] void naoImplementadoCTe(const char* operacao) {
    throw ERUVeDFeException(QString::fromLatin1(operacao));
}
} // namespace

void TRUVeCTeDACTEClass::ImprimirDACTe(RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirDACTE");
}
void TRUVeCTeDACTEClass::ImprimirDACTePDF(RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirDACTEPDF");
}
void TRUVeCTeDACTEClass::ImprimirDACTePDF(QIODevice*, RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirDACTEPDF");
}
void TRUVeCTeDACTEClass::ImprimirEVENTO(RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirEVENTO");
}
void TRUVeCTeDACTEClass::ImprimirEVENTOPDF(RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirEVENTOPDF");
}
void TRUVeCTeDACTEClass::ImprimirEVENTOPDF(QIODevice*, RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirEVENTOPDF");
}
void TRUVeCTeDACTEClass::ImprimirINUTILIZACAO(RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirINUTILIZACAO");
}
void TRUVeCTeDACTEClass::ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe*) {
    naoImplementadoCTe("ImprimirINUTILIZACAOPDF");
}
