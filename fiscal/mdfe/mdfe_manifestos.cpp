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

TManifesto* TManifestos::Add() {
    FItems.push_back(std::make_unique<TManifesto>(*this));
    return FItems.back().get();
}

TManifesto* TManifestos::Insert(int Index) {
    const size_t i = size_t(std::clamp(Index, 0, Count()));
    return FItems.insert(FItems.begin() + qsizetype(i), std::make_unique<TManifesto>(*this))->get();
}

void TManifestos::GerarMDFe() {
    for (auto& m : FItems)
        m->GerarXML();
}

void TManifestos::Assinar() {
    for (auto& m : FItems)
        m->Assinar();
}

void TManifestos::Validar() {
    for (auto& m : FItems)
        m->Validar();
}

bool TManifestos::VerificarAssinatura(QString& Erros) {
    Erros.clear();
    if (FItems.empty()) {
        Erros = QStringLiteral("Nenhum MDFe carregado");
        return false;
    }
    bool ok = true;
    for (auto& m : FItems)
        if (!m->VerificarAssinatura()) {
            Erros += m->ErroValidacao() + QStringLiteral("\r\n");
            ok = false;
        }
    return ok;
}

bool TManifestos::ValidarRegrasdeNegocios(QString& Erros) {
    Erros.clear();
    bool ok = true;
    for (auto& m : FItems)
        if (!m->ValidarRegrasdeNegocios()) {
            Erros += m->ErroRegrasdeNegocios() + QStringLiteral("\r\n");
            ok = false;
        }
    return ok;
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
    QString texto = AXMLString;
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    // Each manifest where it stands, bare or in its processed envelope, whatever its prefix: a bare MDFe is
    // never merged with the processed one after it.
    static const QRegularExpression inicio(
        QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?(mdfeProc|MDFeProc|procMDFe|MDFe)[\\s>]"));
    qsizetype pos = 0;
    for (;;) {
        const QRegularExpressionMatch m = inicio.match(texto, pos);
        if (!m.hasMatch())
            break;
        const QRegularExpression fim(QStringLiteral("</(?:[A-Za-z_][\\w.-]*:)?%1\\s*>").arg(m.captured(1)));
        const QRegularExpressionMatch f = fim.match(texto, m.capturedStart());
        if (!f.hasMatch())
            break;
        Add();
        try {
            FItems.back()->LerXML(texto.mid(m.capturedStart(), f.capturedEnd() - m.capturedStart()));
            if (AGerarMDFe)
                FItems.back()->GerarXML();
        } catch (...) {
            // Nothing half-stored: the entry of a text that cannot be read goes.
            FItems.pop_back();
            throw;
        }
        pos = f.capturedEnd();
    }
    return Count() > 0;
}

bool TManifestos::LoadFromFile(const QString& CaminhoArquivo, bool AGerarMDFe) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeMDFeException(QStringLiteral("Arquivo não encontrado: ") + CaminhoArquivo);
    if (f.size() > talvex::dfe::TamanhoMaximoXmlPadrao)
        throw ERUVeMDFeException(QStringLiteral("Arquivo grande demais para um MDF-e: ") + CaminhoArquivo);
    const int antes = Count();
    const bool ok = LoadFromString(talvex::dfe::decodificarXml(f.readAll()), AGerarMDFe);
    for (int i = antes; i < Count(); ++i)
        Items(i)->SetNomeArq(CaminhoArquivo);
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
    Add();
    try {
        FItems.back()->LerArqIni(AIniString);
    } catch (...) {
        FItems.pop_back();
        throw;
    }
    return Count() > 0;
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
    for (auto& m : FItems)
        if (!m->GravarXML(nome, pasta))
            return false;
    return true;
}
