#pragma once

// The document list of the CT-e component: each entry is one document of the family (CT-e, CT-e OS, GTV-e,
// simplified CT-e) with its model, the XML generated from it or loaded into it, its signed XML, the messages
// of its last checks and the name of its file. The list loads documents from files, streams and text (bare
// or processed, in the order they stand), signs and checks them, and saves them under their standard names.

#include "fiscal/dfe/entrada_documento.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;
class TRUVeDFe;
class TRUVeCTe;
class TConfiguracoesCTe;
class TConhecimentos;
class TRUVeCTeDACTEClass;
class ERUVeCTeException;
namespace RUVeCTe {
class TCTe;
class TCTeXmlWriter;
class TCTeXmlReader;
class TProcCTe;
} // namespace RUVeCTe

class Conhecimento : public talvex::dfe::EntradaDocumento<Conhecimento, RUVeCTe::TCTe, RUVeCTe::TCTeXmlWriter,
                                                          RUVeCTe::TCTeXmlReader, ERUVeCTeException> {
public:
    explicit Conhecimento(TConhecimentos& AOwner);
    ~Conhecimento() override;
    Conhecimento(const Conhecimento&) = delete;
    Conhecimento& operator=(const Conhecimento&) = delete;

    RUVeCTe::TCTe& CTe() const { return *FCTe; }

    // The INI form: INI text or the name of a file holding it, read into a fresh document that replaces this
    // one only once read whole; the configured model follows the kind read and the XML is generated, which
    // gives the access key. The reader's exceptions pass through.
    bool LerArqIni(const QString& AIniString);
    // The document as INI text; raises while the document has no valid access key.
    QString GerarCTeIni() const;
    // Signs with the component's certificate, which must be the issuer's (by CNPJ root or CPF) whoever signs;
    // then adds the QR-code address and writes the final text.
    void Assinar() override;
    // The modal group against its modal schema (when the kind has one), then the document against its
    // schema; raises with the failure.
    void Validar();
    // False, with ErroValidacao, when the signature does not hold; never raises.
    bool VerificarAssinatura();
    // Five of the authority's rejection rules; false with the report in ErroRegrasdeNegocios.
    bool ValidarRegrasdeNegocios();
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());

private:
    friend EntradaDocumento;
    // What writing a document changes of its model: the key and its digits.
    struct EstadoDoModelo {
        QString id;
        int cDV = 0, cCT = 0;
    };
    EstadoDoModelo guardarModelo() const;
    void restaurarModelo(const EstadoDoModelo& e);
    const QString& idDoModelo() const;
    const RUVeCTe::TProcCTe& protocolo() const;
    std::unique_ptr<RUVeCTe::TCTe> novoModelo() const;
    static const talvex::dfe::Situacao kSituacao;
    static const talvex::dfe::Impressao<Conhecimento, TRUVeCTeDACTEClass, RUVeCTe::TCTe> kImpressao;
    TRUVeCTe& componente() const;
    TConfiguracoesCTe& configuracoes() const;
    // What a new document of the configured kind starts with.
    void preencherPadroes(RUVeCTe::TCTe& ACTe) const;
    void conferirTitular(const QString& docCertificado) const;
    // The document element of the current text (its kind by the model), empty when there is none.
    QString elementoDocumento(QString* nome) const;
    // The writer's text of a model, with the settings' options.
    QString escrever(RUVeCTe::TCTeXmlWriter& AWriter) const;

    TConhecimentos& FOwner;
    std::unique_ptr<RUVeCTe::TCTe> FCTe;
    std::unique_ptr<RUVeCTe::TCTeXmlWriter> FWriter;
};

class TConhecimentos
    : public talvex::dfe::ListaDocumentos<Conhecimento, TConhecimentos, TRUVeCTe, ERUVeCTeException> {
public:
    // The owner must be a CT-e component.
    explicit TConhecimentos(TRUVeDFe* AOwner);

    TRUVeCTe& RUVeCTe() const { return componente(); }
    QString semDocumentos() const { return QStringLiteral("Nenhum CTe carregado"); }

    void GerarCTe() { gerarTodos(); }

    // Every document of the text in the order it stands, bare or processed; true when the list holds one.
    bool LoadFromString(const QString& AXMLString, bool AGerarCTe = false);
    // The file's declared encoding (UTF-8 when none, Windows-1252 when declared); the new entries take its
    // name.
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarCTe = false);
    bool LoadFromStream(QIODevice* AStream, bool AGerarCTe = false);
    // The INI text of the first document; empty for an empty list.
    QString GerarIni() const;
    // A folder alone gives each document its own name; a file name writes each to that file in turn.
    bool GravarXML(const QString& PathNomeArquivo = QString());
};
