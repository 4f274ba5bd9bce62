#pragma once

// Bases of the document-based writers and readers of every fiscal layout, and the XML-DSig signature record.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "platform/xml/xml_document.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QIODevice;
class TGerador;
struct _xmlNode;
namespace talvex::dfe {
struct Campo;
}

class TRUVeXmlWriterOptions {
public:
    TRUVeXmlWriterOptions() = default;
    virtual ~TRUVeXmlWriterOptions() = default;

    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false; // for the concrete writers
    bool SuprimirDecimais = false;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha = QStringLiteral(";");
};

class TSignature {
public:
    TSignature();
    ~TSignature();
    TSignature(const TSignature&) = delete;
    TSignature& operator=(const TSignature&) = delete;

    void Clear();
    void Assign(const TSignature& Source);
    // Prints the element through Gerador; true when no alert came up.
    bool GerarXML();
    // Whether the option (the writers' GerarTagAssinatura) asks for this element in the document: always,
    // never, only when the signature is whole, or only when it is wholly empty.
    bool DeveGerar(TRUVeTagAssinatura opcao) const;

    TGerador& Gerador() { return *FGerador; }
    QString URI;
    // The reference was read with the signature: its URI, whatever it says, is what the signature signed
    // and is written as it was read.
    bool URILida = false;
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    // The values, not the generator.
    friend bool operator==(const TSignature& a, const TSignature& b) {
        return a.URI == b.URI && a.URILida == b.URILida && a.DigestValue == b.DigestValue &&
               a.SignatureValue == b.SignatureValue && a.X509Certificate == b.X509Certificate;
    }

private:
    std::unique_ptr<TGerador> FGerador;
};

class TRUVeXmlWriter {
public:
    TRUVeXmlWriter();
    virtual ~TRUVeXmlWriter();
    TRUVeXmlWriter(const TRUVeXmlWriter&) = delete;
    TRUVeXmlWriter& operator=(const TRUVeXmlWriter&) = delete;

    TRUVeXmlDocument& Document() { return *FDocument; }
    QStringList& ListaDeAlertas() { return FListaDeAlertas; }
    // Created on first use by the concrete writer's CreateOptions.
    TRUVeXmlWriterOptions& Opcoes();
    QString PrefixoPadrao;

    virtual std::unique_ptr<TRUVeXmlNode> CreateElement(const QString& TAG,
                                                        const QString& ANamespace = QString(),
                                                        const QString& APrefix = QString());
    // One field element, not attached; null when nothing is to be written. Field problems become alerts.
    virtual std::unique_ptr<TRUVeXmlNode> AddNode(TRUVeTipoCampo Tipo, const QString& ID, const QString& TAG,
                                                  int min, int max, int ocorrencias, const QVariant& valor,
                                                  const QString& Descricao = QString(),
                                                  bool ParseTextoXML = true,
                                                  const QString& Atributo = QString());
    // The same over a field description.
    std::unique_ptr<TRUVeXmlNode> AddNode(const talvex::dfe::Campo& c, int ocorrencias, const QVariant& valor,
                                          const QString& prefixoId = QString());
    // The element CreateElement makes, as libxml2's own node of Document without a wrapper (the caller owns
    // it until it is attached).
    _xmlNode* ElementoXml(const QString& TAG);
    // The same as libxml2's own node of Document, without a wrapper, for a group to attach.
    _xmlNode* NoDeCampo(const talvex::dfe::Campo& c, int ocorrencias, const QVariant& valor,
                        const QString& prefixoId = QString());
    virtual std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() = 0;
    virtual bool GerarXml() = 0;
    virtual QString ObterNomeArquivo() { return QString(); }

    void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);
    std::unique_ptr<TRUVeXmlNode> AddNodeCNPJCPF(const QString& ID1, const QString& ID2,
                                                 const QString& CNPJCPF, bool obrigatorio = true,
                                                 bool PreencheZeros = true);
    std::unique_ptr<TRUVeXmlNode> AddNodeCNPJ(const QString& ID, const QString& CNPJ, int cPais = 1058,
                                              bool obrigatorio = true);
    // The same over the field descriptions of the group, so that its reader takes the tags from there too.
    std::unique_ptr<TRUVeXmlNode> AddNodeCNPJCPF(const talvex::dfe::Campo& CNPJ,
                                                 const talvex::dfe::Campo& CPF, const QString& CNPJCPF,
                                                 bool obrigatorio = true, bool PreencheZeros = true,
                                                 const QString& prefixoId = QString());
    std::unique_ptr<TRUVeXmlNode> AddNodeCNPJ(const talvex::dfe::Campo& CNPJ, const QString& valor,
                                              int cPais = 1058, bool obrigatorio = true);
    std::unique_ptr<TRUVeXmlNode> GerarSignature(const TSignature& Signature);

    // The groups being written, outermost first: an alert names them in its format's %TAGNIVEL%
    // ("<det><prod>"). A group enters on creation and leaves when it is done.
    void EntrarNivel(const QString& TAG) { FNivel.append(TAG); }
    void SairNivel() {
        if (!FNivel.isEmpty())
            FNivel.removeLast();
    }
    QString TagNivel() const;

private:
    std::unique_ptr<TRUVeXmlNode> campo(TRUVeTipoCampo Tipo, int min, int max, int ocorrencias,
                                        const QVariant& valor, bool ParseTextoXML,
                                        const std::function<void(const QString&)>& alertar,
                                        const std::function<std::unique_ptr<TRUVeXmlNode>()>& elemento);
    std::unique_ptr<TRUVeXmlNode> campoGeral(const talvex::dfe::Campo& c, int ocorrencias,
                                             const QVariant& valor, const QString& prefixoId);
    std::unique_ptr<TRUVeXmlNode> cnpjCpf(const QString& ID1, const talvex::dfe::Campo& CNPJ,
                                          const QString& ID2, const talvex::dfe::Campo& CPF,
                                          const QString& CNPJCPF, bool obrigatorio, bool PreencheZeros);
    std::unique_ptr<TRUVeXmlNode> cnpj(const QString& ID, const talvex::dfe::Campo& campo,
                                       const QString& CNPJ, int cPais, bool obrigatorio);
    QStringList FListaDeAlertas;
    QStringList FNivel;
    std::unique_ptr<TRUVeXmlDocument> FDocument;
    std::unique_ptr<TRUVeXmlWriterOptions> FOpcoes;
};

class TRUVeXmlReader {
public:
    TRUVeXmlReader();
    virtual ~TRUVeXmlReader();
    TRUVeXmlReader(const TRUVeXmlReader&) = delete;
    TRUVeXmlReader& operator=(const TRUVeXmlReader&) = delete;

    TRUVeXmlDocument& Document() { return *FDocument; }
    // The parsed document, shared with whoever keeps it past the reader (the model a reader fills keeps the
    // tree it was read from, so that writing it back needs no second parse).
    std::shared_ptr<const TRUVeXmlDocument> DocumentoCompartilhado() const { return FDocument; }
    // A document of its own for the next reading: one handed out above stays as it was read.
    void NovoDocumento();
    // The XML text to read, as the bytes the document parser takes.
    QByteArray Arquivo;

    bool CarregarArquivo(const QString& CaminhoArquivo);
    bool CarregarArquivo(QIODevice& Stream);
    QVariant ObterConteudo(const TRUVeXmlNode* ANode, TRUVeTipoCampo Tipo) const;
    QString ObterCNPJCPF(const TRUVeXmlNode* ANode) const;
    virtual bool LerXml() = 0;

private:
    std::shared_ptr<TRUVeXmlDocument> FDocument;
};

// Typed read of an element's text: QString, int, qint64, double, bool, QDate (tcDat, tcDatCFe, tcDatVcto,
// tcDatUSA, tcDatBol), QDateTime (tcDatHor, tcDatHorCFe) or QTime (tcHor, tcHorCFe); a null date or time for
// an empty text.
QVariant ObterConteudoTag(const TRUVeXmlNode* ANode, TRUVeTipoCampo Tipo);
QString ObterConteudoAtributo(const TRUVeXmlAttribute* AAttribute);
QString ObterCNPJCPFDoNo(const TRUVeXmlNode* ANode);
QString NormalizarTextoBooleano(const QString& Texto);
void LerSignature(const TRUVeXmlNode* ANode, TSignature& Signature);

namespace talvex::dfe::xmldsig {
inline constexpr const char* Namespace = TALVEX_XMLNS_DSIG;
inline constexpr const char* C14N = TALVEX_XML_C14N;
inline constexpr const char* RsaSha1 = TALVEX_XMLNS_DSIG "rsa-sha1";
inline constexpr const char* Enveloped = TALVEX_XMLNS_DSIG "enveloped-signature";
inline constexpr const char* Sha1 = TALVEX_XMLNS_DSIG "sha1";
} // namespace talvex::dfe::xmldsig
