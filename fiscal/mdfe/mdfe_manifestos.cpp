#include "fiscal/mdfe/mdfe_manifestos.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

TManifestos::TManifestos(TRUVeDFe* AOwner) : FRUVeMDFe(dynamic_cast<TRUVeMDFe*>(AOwner)) {
    if (!FRUVeMDFe)
        throw ERUVeMDFeException(QStringLiteral("AOwner deve ser do tipo TRUVeMDFe"));
}

TManifestos::~TManifestos() = default;

void TManifestos::GerarMDFe() {
    paraCada([](TManifesto& m) { m.GerarXML(); });
}

void TManifestos::Assinar() {
    paraCada([](TManifesto& m) { m.Assinar(); });
}

void TManifestos::Validar() {
    paraCada([](TManifesto& m) { m.Validar(); });
}

bool TManifestos::VerificarAssinatura(QString& Erros) {
    if (FItems.empty()) {
        Erros = QStringLiteral("Nenhum MDFe carregado");
        return false;
    }
    return conferirTodos(
        Erros, QStringLiteral("\r\n"), [](TManifesto& m) { return m.VerificarAssinatura(); },
        [](const TManifesto& m) { return m.ErroValidacao(); });
}

bool TManifestos::ValidarRegrasdeNegocios(QString& Erros) {
    return conferirTodos(
        Erros, QStringLiteral("\r\n"), [](TManifesto& m) { return m.ValidarRegrasdeNegocios(); },
        [](const TManifesto& m) { return m.ErroRegrasdeNegocios(); });
}

namespace {
TRUVeMDFeDAMDFeClass& damdfe(TRUVeMDFe& c) {
    TRUVeMDFeDAMDFeClass* d = c.DAMDFE();
    if (!d)
        throw ERUVeMDFeException(QStringLiteral("Componente DAMDFE não associado."));
    return *d;
}
} // namespace

void TManifestos::Imprimir() {
    damdfe(*FRUVeMDFe).ImprimirDAMDFe(nullptr);
}

void TManifestos::ImprimirPDF() {
    damdfe(*FRUVeMDFe).ImprimirDAMDFePDF(static_cast<RUVeMDFe::TMDFe*>(nullptr));
}

void TManifestos::ImprimirPDF(QIODevice* AStream) {
    damdfe(*FRUVeMDFe).ImprimirDAMDFePDF(AStream, nullptr);
}

bool TManifestos::LoadFromString(const QString& AXMLString, bool AGerarMDFe) {
    // Each manifest where it stands, bare or in its processed envelope, whatever its prefix: a bare MDFe is
    // never merged with the processed one after it.
    static const QRegularExpression inicio(
        QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?(mdfeProc|MDFeProc|procMDFe|MDFe)[\\s>]"));
    return carregarPecas(AXMLString, inicio, AGerarMDFe);
}

bool TManifestos::LoadFromFile(const QString& CaminhoArquivo, bool AGerarMDFe) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeMDFeException(QStringLiteral("Arquivo não encontrado: ") + CaminhoArquivo);
    if (f.size() > talvex::dfe::TamanhoMaximoXmlPadrao)
        throw ERUVeMDFeException(QStringLiteral("Arquivo grande demais para um MDF-e: ") + CaminhoArquivo);
    const int antes = Count();
    const bool ok = LoadFromString(talvex::dfe::decodificarXml(f.readAll()), AGerarMDFe);
    nomearDesde(antes, CaminhoArquivo);
    return ok;
}

bool TManifestos::LoadFromStream(QIODevice* AStream, bool AGerarMDFe) {
    if (!AStream)
        throw ERUVeMDFeException(QStringLiteral("Stream inválido"));
    if (!AStream->isOpen() && !AStream->open(QIODevice::ReadOnly))
        throw ERUVeMDFeException(QStringLiteral("Não foi possível ler o stream: ") + AStream->errorString());
    AStream->seek(0);
    return LoadFromString(talvex::dfe::decodificarXml(AStream->read(talvex::dfe::TamanhoMaximoXmlPadrao + 1)),
                          AGerarMDFe);
}

bool TManifestos::LoadFromIni(const QString& AIniString) {
    return carregarUm([&](TManifesto& m) { m.LerArqIni(AIniString); });
}

QString TManifestos::GerarIni() const {
    return FItems.empty() ? QString() : FItems.front()->GerarMDFeIni();
}

bool TManifestos::GravarXML(const QString& PathNomeArquivo) {
    const QFileInfo info(PathNomeArquivo);
    const QString nome = PathNomeArquivo.endsWith(QLatin1Char('/')) ? QString() : info.fileName();
    const QString pasta = PathNomeArquivo.isEmpty()                    ? QString()
                          : PathNomeArquivo.endsWith(QLatin1Char('/')) ? PathNomeArquivo
                          : PathNomeArquivo.contains(QLatin1Char('/')) ? info.path()
                                                                       : QString();
    return gravarTodos(nome, pasta);
}
