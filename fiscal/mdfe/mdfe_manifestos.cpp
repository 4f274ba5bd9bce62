/*
 * Supplies the MDF-e side of the shared document list: which root elements start a manifest, how
 * much may be read, and where the INI text comes from. File and stream loading decode their bytes
 * and end in LoadFromString, which hands the text and the pattern to the base list.
 */
#include "fiscal/mdfe/mdfe_manifestos.h"

#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/lista_documentos_impl.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

TManifestos::TManifestos(TRUVeDFe* AOwner) : ListaDocumentos(AOwner, "TRUVeMDFe", QStringLiteral("\r\n")) {}

bool TManifestos::LoadFromString(const QString& AXMLString, bool AGerarMDFe) {
    // Each manifest where it stands, bare or in its processed envelope, whatever its prefix: a bare MDFe is
    // never merged with the processed one after it.
    static const QRegularExpression inicio(
        QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?(mdfeProc|MDFeProc|procMDFe|MDFe)[\\s>]"));
    // The name must follow "<" or its prefix directly and end at a blank or ">", so infMDFe and
    // infMDFeSupl do not start a piece.
    return carregarPecas(AXMLString, inicio, AGerarMDFe);
}

bool TManifestos::LoadFromFile(const QString& CaminhoArquivo, bool AGerarMDFe) {
    return carregarArquivo(CaminhoArquivo, [&](QFile& f) {
        // Checked before readAll, so an oversized file is not brought into memory; a file of
        // exactly the limit passes.
        if (f.size() > talvex::dfe::TamanhoMaximoXmlPadrao)
            throw ERUVeMDFeException(QStringLiteral("Arquivo grande demais para um MDF-e: ") +
                                     CaminhoArquivo);
        return LoadFromString(talvex::dfe::decodificarXml(f.readAll()), AGerarMDFe);
    });
}

bool TManifestos::LoadFromStream(QIODevice* AStream, bool AGerarMDFe) {
    abrirStream(AStream);
    // Reading one byte past the limit lets an oversized stream be told from one that just fits.
    return LoadFromString(talvex::dfe::decodificarXml(AStream->read(talvex::dfe::TamanhoMaximoXmlPadrao + 1)),
                          AGerarMDFe);
}

QString TManifestos::GerarIni() const {
    return FItems.empty() ? QString() : FItems.front()->GerarMDFeIni();
}

bool TManifestos::GravarXML(const QString& PathNomeArquivo) {
    return gravarEm(PathNomeArquivo, false);
}

template class talvex::dfe::ListaDocumentos<TManifesto, TManifestos, TRUVeMDFe, ERUVeMDFeException>;
