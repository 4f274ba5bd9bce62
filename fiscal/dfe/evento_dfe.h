#pragma once

// The frame every family's events stand on: the table of type texts, the entry of an event (request,
// signature, answer) and its list, the fields of the authority's answer for one event, the writer frame of a
// request (root, identifier, author, one-line text) and the reading frame of the stored event documents
// (procEvento…, retEvento…, evento…). Each family adds its key (chNFe, chCTe, chMDFe), its details and codes.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/text_utils.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

class QIODevice;
class TRUVeDFe;
class TRUVeXmlNode;

namespace talvex::dfe {

namespace evento {

// The family whose texts of the types are asked for; each gives some types its own texts.
enum class Familia { NFe, CTe, MDFe };

// The short text of the type the request writes (descEvento), as the family gives it, else as every family
// gives it; empty for a type neither holds.
QString textoCurto(Familia familia, TRUVeTipoEvento tipo);
// The long text of the type the printout shows, looked up the same way; "Não Definido" for a type neither
// holds.
QString textoLongo(Familia familia, TRUVeTipoEvento tipo);

// The six-digit code of the type (110111); empty when it has none.
QString codigoDoTipo(TRUVeTipoEvento tipo);

// What a family's request (Inf, with its tpEvento) says of its type: its six-digit code and the family's
// texts of it.
template <class Inf, Familia F> class TextosDoTipo {
public:
    // Six-digit code of the type; empty when it has none.
    QString TipoEvento() const { return codigoDoTipo(inf().tpEvento); }
    // The short description the request writes; empty for a type without one.
    QString DescEvento() const { return textoCurto(F, inf().tpEvento); }
    // The long description the printout shows; "Não Definido" for a type without one.
    static QString DescricaoTipoEvento(TRUVeTipoEvento TipoEvento) { return textoLongo(F, TipoEvento); }

private:
    const Inf& inf() const { return static_cast<const Inf&>(*this); }
};

// The request of an event (with its detail Det) as every family holds it: the environment, the moment, the
// type with its sequence and the detail's layout version. The family adds its identifier, the author and the
// key, and how the authority is told from the key (its cOrgao()).
template <class Det> class PedidoEvento {
public:
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QDateTime dhEvento;
    TRUVeTipoEvento tpEvento = TRUVeTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    Det detEvento;

    void SetcOrgao(int Value) { FcOrgao = Value; }
    // The identification of `s` (a request of the same family), its authority as `s` tells it (from the key
    // when none was stored) becoming stored; the identifier, the author, the key and the detail are the
    // family's to copy.
    template <class Inf> void copiarIdentificacao(const Inf& s) {
        tpAmb = s.tpAmb;
        SetcOrgao(s.cOrgao());
        dhEvento = s.dhEvento;
        tpEvento = s.tpEvento;
        nSeqEvento = s.nSeqEvento;
        versaoEvento = s.versaoEvento;
    }

protected:
    // The stored code, else the state digits at the head of the key when they make a number (0 otherwise, and
    // for a key shorter than `tamanhoMinimo`).
    int orgaoDaChave(const QString& chave, qsizetype tamanhoMinimo) const {
        if (FcOrgao != 0)
            return FcOrgao;
        bool ok = false;
        const int uf = chave.left(2).toInt(&ok);
        return ok && chave.size() >= tamanhoMinimo ? uf : 0;
    }
    int FcOrgao = 0;
};

// The file a request of the type is kept in: the batch number or the document's key, then the suffix.
struct ArquivoEvento {
    TRUVeTipoEvento tipo;
    const char* sufixo;
    bool doLote; // false: named by the key
};
using TabelaArquivos = std::span<const ArquivoEvento>;
// The files the NF-e and the CT-e keep alike: the correction letter, the cancellation and the recipient's
// manifestation under the batch number, the requests for more time (and their cancellations) under the key.
extern const TabelaArquivos arquivosComuns;
// Empty for a type neither table holds (the family raises its own error then); the key is asked for only when
// the type is named by it.
QString nomeArquivo(TabelaArquivos tabela, TabelaArquivos outra, TRUVeTipoEvento tipo, qint64 idLote,
                    const std::function<QString()>& chave);
// What a family raises for a type the table does not hold.
inline QString semNomeArquivo() {
    return QStringLiteral("Obter nome do arquivo de Evento não Implementado!");
}

// The state of an authority code; the national codes 90 and 91 count as DF.
QString ufDoOrgao(int cOrgao);

// The authority's answer for one event, but for the family's key.
class RespostaEvento {
public:
    QString Id;
    QString NomeArquivo;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    TRUVeTipoEvento tpEvento = TRUVeTipoEvento::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    QDateTime dhRegEvento;
    QString nProt;
    // Text of the answer's infEvento element, as the authority wrote it.
    QString XML;

    // What the registration of the event sent says of it: environment, protocol, moment and status.
    void registrar(const RespostaEvento& r);
};

// A type read through the family's table (StrToTpEventoCTe, ...); teNaoMapeado for a code it does not hold.
TRUVeTipoEvento tipoLido(TRUVeTipoEvento (*de)(bool&, const QString&), const QString& codigo);
// The same reading as a function of the code alone, for the family's tables of readings.
template <TRUVeTipoEvento (*De)(bool&, const QString&)> TRUVeTipoEvento tipoDaTabela(const QString& codigo) {
    return tipoLido(De, codigo);
}
// The type the text of a request names in its first tpEvento, read the same way; teNaoMapeado when the text
// names none.
TRUVeTipoEvento tipoNoTexto(TRUVeTipoEvento (*de)(bool&, const QString&), const QString& xml);

// The group of detEvento that carries the detail of a type (evCancCTe, evEncMDFe, ...).
struct GrupoEvento {
    TRUVeTipoEvento tipo;
    const char* grupo;
};
using TabelaGrupos = std::span<const GrupoEvento>;
// nullptr for a type without one.
const char* grupoDoTipo(TabelaGrupos tabela, TRUVeTipoEvento tipo);

// The fields of an answer's infEvento, from the environment to the sequence, in the family's table.
struct CamposResposta {
    const Campo &tpAmb, &verAplic, &cOrgao, &cStat, &xMotivo, &chave, &tpEvento, &xEvento, &nSeqEvento;
};
// How a family reads those fields: its environment, its whole numbers (strict or not) and its types.
struct LeituraResposta {
    TRUVeTipoAmbiente (*ambiente)(const QString&);
    int (*inteiro)(const TRUVeXmlNode*, const Campo&);
    TRUVeTipoEvento (*tipo)(const QString&);
};
// Reads the text of the answer `no` and those fields of it into `r`, the document's key into `chave`, in the
// layout's order (a strict reading that fails keeps what came before it).
void lerResposta(const TRUVeXmlNode* no, RespostaEvento& r, QString& chave, const CamposResposta& campos,
                 const LeituraResposta& leitura);

// The answer read into an entry, which keeps the name its file was given.
template <class Ret> void copiarResposta(const Ret& lida, Ret& entrada) {
    const QString nome = entrada.NomeArquivo;
    entrada = lida;
    entrada.NomeArquivo = nome;
}

// Why the reading of a stored event failed: the reader's message, else that the text holds no event of the
// family ("MDF-e"); empty when it was read.
QString erroDeLeitura(bool lido, const QString& erro, const QString& familia);

// One event: its request, its signature and the authority's answer.
template <class Inf, class Ret> class Entrada {
public:
    Inf InfEvento;
    TSignature signature;
    Ret RetInfEvento;
    // The text the entry was loaded from.
    QString XML;
};

template <class Item> class Lista : public ListaDeItens<Item> {};

// A list of a request's detail whose copy owns copies of the items (and of their own lists), so that a
// detail copies as a whole by plain assignment.
template <class Item> class ListaCopiavel : public ListaDeItens<Item> {
public:
    ListaCopiavel() = default;
    ListaCopiavel(const ListaCopiavel& outra) : ListaDeItens<Item>() { this->Assign(outra); }
    ListaCopiavel& operator=(const ListaCopiavel& outra) {
        this->Assign(outra);
        return *this;
    }
    ListaCopiavel(ListaCopiavel&&) noexcept = default;
    ListaCopiavel& operator=(ListaCopiavel&&) noexcept = default;
};

// One answer item of an answer document.
template <class Ret> class EntradaResposta {
public:
    Ret RetInfEvento;
};

// What a reader of the stored event documents gives: the answer's head and items, the request read (Inf)
// with its signature and layout version. Reading appends to the lists, so each document wants a new reader.
template <class Inf, class Item> class DocumentoEvento {
public:
    DocumentoEvento(const DocumentoEvento&) = delete;
    DocumentoEvento& operator=(const DocumentoEvento&) = delete;

    qint64 idLote = 0;
    QString versao;
    // The versao of the request element read, empty when none was read.
    QString versaoPedido;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    int cOrgao = 0;
    QString xMotivo;
    Lista<Item> retEvento;
    Inf InfEvento;
    TSignature signature;
    QString XmlRetorno;

    // Why the last reading failed; empty after one that succeeded.
    const QString& Erro() const { return FErro; }

protected:
    DocumentoEvento() = default;
    ~DocumentoEvento() = default;
    // The head of the document is that of its last answer item.
    void tomarCabecalho(const RespostaEvento& r) {
        tpAmb = r.tpAmb;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
    }
    QString FErro;
};

// A detail group of a request (evCancCTe, evEncMDFe, ...) opened with its description and, when given, the
// protocol it speaks of.
class GrupoDetalhe : public GrupoWriter {
public:
    GrupoDetalhe(TRUVeXmlWriter& writer, const QString& tag, const Campo& descEvento, const QString& desc);
    GrupoDetalhe(TRUVeXmlWriter& writer, const QString& tag, const Campo& descEvento, const QString& desc,
                 const Campo& nProt, const QString& protocolo);
};

// The writer frame of an event request; each family writes its root, its infEvento and its details on it.
class EscritorEvento : public TRUVeXmlWriter {
public:
    explicit EscritorEvento(const QString& versao = QString());
    ~EscritorEvento() override;

    qint64 idLote = 0;
    QString Versao;
    // The written request on one line.
    QString XmlEnvio;

    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override;
    // The request as its UTF-8 bytes, replacing what the stream held; written first (after `preparar`) when
    // it was not yet.
    void gravarNoStream(QIODevice* AStream, const std::function<void()>& preparar);

protected:
    using Node = std::unique_ptr<TRUVeXmlNode>;
    // An alert when a list holds more than its layout allows (it is written all the same).
    void AlertarMaximo(const QString& ATag, int ACount, int AMaximo);
    // Clears the alerts and the document and starts it with the root element of the version; returns it.
    TRUVeXmlNode* iniciar(const QString& raiz, const QString& ns);
    // The request's infEvento and, when the event carries one, its signature, under the element given.
    void anexarEvento(TRUVeXmlNode* pai, Node infEvento, const TSignature& assinatura);
    // The document as one line, into XmlEnvio.
    void concluir();
    // A field of a detail group and its text or number.
    struct ValorCampo {
        const Campo& campo;
        QVariant valor;
    };
    // The request's detEvento of the layout version (Versao), holding the type's detail group that `grupo`
    // writes inside it, when the type has one.
    Node detEvento(const std::function<Node()>& grupo);
    // The detail group `tag`: its description, then each field given in turn.
    Node grupoDetalhe(const QString& tag, const Campo& descEvento, const QString& desc,
                      std::initializer_list<ValorCampo> campos);
    // The whole request: the root of the version, the infEvento `gerar` writes once it is started and the
    // signature, then the one line.
    void escrever(const QString& raiz, const QString& ns, const std::function<Node()>& gerar,
                  const TSignature& assinatura);
    // The fields that open a request's infEvento, in the family's table, and what they are given.
    struct CamposInfEvento {
        const Campo &cOrgao, &tpAmb, &CNPJ, &CPF, &chave, &dhEvento, &tpEvento, &nSeqEvento;
    };
    struct ValoresInfEvento {
        const QString& id;
        int cOrgao;
        TRUVeTipoAmbiente tpAmb;
        const QString& autor;
        const QString& chave;
        const QString& familia;
        const QString& dhEvento;
        const QString& tipo;
        int nSeqEvento;
    };
    // The identifier, the authority, the environment, the author (with its check), the key (with its check
    // naming the family), the moment, the type and the sequence, in the layout's order.
    void abrirInfEvento(GrupoWriter& no, const CamposInfEvento& campos, const ValoresInfEvento& inf);
    // "ID" + type + key digits + sequence (in `casas` digits), with its alert when it comes out short.
    QString identificador(const QString& tipo, const QString& chave, int nSeqEvento, int casas);
    // The author's CNPJ (14 digits) or CPF (otherwise), each with the alert of a bad check digit.
    void autor(GrupoWriter& no, const Campo& cnpj, const Campo& cpf, const QString& documento);
    // The document's access key, with the alert of a bad one naming the family ("Chave de CT-e inválida").
    void chave(GrupoWriter& no, const Campo& campo, const QString& valor, const QString& familia);
};

// The file a processed event is kept in: the digits of the event's identifier, "-", the root of the processed
// event (procEventoNFe) and ".xml".
QString arquivoDoProcessado(const QString& id, const char* raiz);

// A family's writer with its list of events (ListaT): the requests it writes, the file each type is kept in
// and the stored events it reads back into the list.
template <class ListaT> class EscritorDaLista : public EscritorEvento {
public:
    explicit EscritorDaLista(const QString& versao = QString()) : EscritorEvento(versao) {}
    EscritorDaLista(const EscritorDaLista&) = delete;
    EscritorDaLista& operator=(const EscritorDaLista&) = delete;

    ListaT Evento;

    using TRUVeXmlWriter::ObterNomeArquivo;
    // The file a request of the type is kept in; the family's EventoException for a type without one.
    virtual QString ObterNomeArquivo(TRUVeTipoEvento ATipoEvento) = 0;
    // Appends one event read from the file; a file that cannot be read raises.
    virtual bool LerXML(const QString& CaminhoArquivo) = 0;
    // Appends one event with whatever the family's reader found in the text, also when it could not read it
    // (then false).
    virtual bool LerXMLFromString(const QString& AXML) = 0;
};

// The writer of the families that send one event at a time (the CT-e, the MDF-e): the first entry of the
// list, dated by the component's time-zone setting, the reading of a stored event file (a file that cannot be
// read raising the family's ExcecaoDeLeitura) and why the last reading of a stored event failed.
template <class ListaT, class ExcecaoDeLeitura = ERUVeException>
class EscritorDeUmEvento : public EscritorDaLista<ListaT> {
public:
    // The request of one entry.
    using Inf = std::remove_reference_t<decltype(std::declval<ListaT&>()[0]->InfEvento)>;

    // The request is written under the root element `raiz` of the family's namespace `ns`.
    EscritorDeUmEvento(const QString& versao, const char* raiz, const char* ns)
        : EscritorDaLista<ListaT>(versao), FRaiz(raiz), FNs(ns) {}

    // Writes the first entry (its infEvento, then its signature) on one line; true. An empty Evento raises
    // the list's index error.
    bool GerarXml() override {
        auto& evento = *this->Evento[0];
        this->escrever(
            QLatin1String(FRaiz), QLatin1String(FNs), [&] { return GerarInfEvento(evento.InfEvento); },
            evento.signature);
        return true;
    }

    // Appends the event of the stored file, read in the encoding it names (see textoGuardado and
    // LerXMLFromString); a missing, unreadable or oversized file raises ExcecaoDeLeitura and appends
    // nothing.
    bool LerXML(const QString& CaminhoArquivo) override {
        return this->LerXMLFromString(
            textoGuardado<ExcecaoDeLeitura>(CaminhoArquivo, QStringLiteral("um evento")));
    }

    // The component's time-zone setting, given for each write (the offsets come from it).
    TTimeZoneConf TimeZoneConf;

    // The request as its UTF-8 bytes (see EscritorEvento::gravarNoStream), written first with the time-zone
    // setting given when it was not yet.
    void gravarNoStream(QIODevice* AStream, const TTimeZoneConf& fuso) {
        EscritorEvento::gravarNoStream(AStream, [this, &fuso] { TimeZoneConf = fuso; });
    }
    // The processed event file of the first entry (see arquivoDoProcessado); no digits for an empty list.
    QString arquivoProcessado(const char* raiz) const {
        return arquivoDoProcessado(this->Evento.Count() > 0 ? this->Evento[0]->InfEvento.Id : QString(),
                                   raiz);
    }

    // Why the last reading failed; empty after one that succeeded.
    const QString& Erro() const { return FErro; }
    // Replaces Evento by the events of INI text or of the INI file named; true. Raises on a text that is no
    // INI, a missing file or a date that is no date (the events read before stay).
    virtual bool LerFromIni(const QString& AIniString) = 0;

    // The request into the stream as gravarNoStream writes it; true. A missing stream raises the family's
    // exception (Excecao).
    template <class Excecao> bool gravarNoStreamOuRecusar(QIODevice* AStream, const TTimeZoneConf& fuso) {
        if (!AStream)
            throw Excecao(QStringLiteral("Stream inválido"));
        gravarNoStream(AStream, fuso);
        return true;
    }

protected:
    // The request's infEvento, its identifier stored in it.
    virtual EscritorEvento::Node GerarInfEvento(Inf& AInf) = 0;

    // Appends the event the family's reader (Leitor) finds in the text, also when it could not read it (then
    // false, and Erro says why, naming the family): the text, every field of the request as read (its
    // authority as the request tells it, from the key when none was read, becoming stored), its signature and
    // the first answer; the request's layout version read becomes Versao.
    template <class Leitor> bool acrescentarLido(const QString& AXML, const QString& familia) {
        Leitor lido;
        lido.XmlRetorno = AXML;
        const bool ok = lido.LerXml();
        auto& entrada = *this->Evento.New();
        entrada.XML = AXML;
        const int orgao = lido.InfEvento.cOrgao();
        entrada.InfEvento = std::move(lido.InfEvento);
        entrada.InfEvento.SetcOrgao(orgao);
        entrada.signature.Assign(lido.signature);
        if (lido.retEvento.Count() > 0)
            copiarResposta(lido.retEvento[0]->RetInfEvento, entrada.RetInfEvento);
        if (!lido.versaoPedido.isEmpty())
            this->Versao = lido.versaoPedido;
        FErro = erroDeLeitura(ok, lido.Erro(), familia);
        return ok;
    }

    QString FErro;

private:
    const char* FRaiz;
    const char* FNs;
};

// The outcome of one event request sent to the authority, read by the family's answer reader (Retorno);
// each family's event service derives from its web-service base and from this.
template <class Retorno> class EnvioDeEvento {
public:
    qint64 idLote = 0;
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    TRUVeTipoAmbiente TpAmb() const { return FTpAmb; }
    Retorno& EventoRetorno() const { return *FEventoRetorno; }

protected:
    EnvioDeEvento() = default;
    ~EnvioDeEvento() = default;
    // Before a call: no answer yet (the environment stays the settings').
    void limparEnvio() {
        FcStat = 0;
        FxMotivo.clear();
        FEventoRetorno = std::make_unique<Retorno>();
    }
    // The answer's head taken as the outcome.
    void lerCabecalho() {
        FcStat = FEventoRetorno->cStat;
        FxMotivo = FEventoRetorno->xMotivo;
        FTpAmb = FEventoRetorno->tpAmb;
    }
    int FcStat = 0;
    QString FxMotivo;
    TRUVeTipoAmbiente FTpAmb = TRUVeTipoAmbiente::taProducao;
    std::unique_ptr<Retorno> FEventoRetorno;
};

// Mails an event: its request (written by `gravar`) under the name `nome` gives once it is written (writing
// sets the identifier), and the PDF `pdf` prints and names beside the attachments given.
bool enviarEmailEvento(TRUVeDFe& componente, const QString& sPara, const QString& sAssunto,
                       const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                       const QStringList& sReplyTo, const std::function<void(QIODevice*)>& gravar,
                       const std::function<QString()>& pdf, const std::function<QString()>& nome);
// The same for a component that sends one event at a time: its request written by the component's
// GravarStream, the PDF its ImprimirEventoPDF makes on the report `relatorio` gives, named by the writer's
// processed event file of the root `raiz` (procEventoCTe).
template <class Componente, class Relatorio, class Escritor>
void enviarEmailDoEvento(Componente& c, Relatorio* (Componente::*relatorio)() const, Escritor& escritor,
                         const char* raiz, const QString& sPara, const QString& sAssunto,
                         const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                         const QStringList& sReplyTo) {
    enviarEmailEvento(
        c, sPara, sAssunto, sMensagem, sCC, Anexos, sReplyTo, [&c](QIODevice* s) { c.GravarStream(s); },
        [&c, relatorio] {
            c.ImprimirEventoPDF();
            return (c.*relatorio)()->ArquivoPDF();
        },
        [&escritor, raiz] { return escritor.arquivoProcessado(raiz); });
}

// What a family raises for a batch holding no event.
inline QString semEventosNoLote() {
    return QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote");
}
// Why the component does not send a batch of events: none in it, or more than the authority takes (20 unless
// the family says less); empty when it may go.
QString erroDoLote(int quantidade, int maximo = 20);
// What the component sets in each request before it goes: the sequence (1 when none) and the environment.
template <class Inf> void completarPedido(Inf& ev, TRUVeTipoAmbiente ambiente) {
    if (ev.nSeqEvento == 0)
        ev.nSeqEvento = 1;
    ev.tpAmb = ambiente;
}
// The loaded document (of `quantidade`, whose keys `numId` gives) a request names by its key: the first when
// the key is empty, -1 when none carries it.
int documentoDoPedido(int quantidade, const QString& chave, const std::function<QString(int)>& numId);
// What the CT-e and the MDF-e raise when no loaded document (`modelo`: "CTe") carries the key a request
// names.
inline QString semDocumentoDaChave(const QString& modelo, const QString& chave) {
    return QStringLiteral("Não existe ") + modelo + QStringLiteral(" com a chave [") + chave +
           QStringLiteral("] carregado");
}
// A component's loaded documents as the completion of its requests reads them: how many, and each one's key,
// issuer and authorisation protocol.
struct DocumentosCarregados {
    int quantidade = 0;
    std::function<QString(int)> chave, emitente, protocolo;
};
// What the component does where its documents fall short, each answering whether the completion goes on: a
// key no document carries (`semDocumento`), and a cancellation whose protocol neither the request nor its
// document holds (`consultar`, given the request's key, puts the protocol it finds into `nProt`).
struct FaltasDoPedido {
    std::function<bool(const QString& chave)> semDocumento;
    std::function<bool(const QString& chave, QString& nProt)> consultar;
};
// Completes each request of the batch before it goes (completarPedido) and, with documents loaded, from the
// one its key names (documentoDoPedido; a request whose key none carries is left as it is): the issuer as
// author and the document's key where the request names none, and the protocol of a cancellation (a type of
// `cancelamentos`) that leaves it out, the document's, else the query's. False as soon as a shortfall says
// not to go on.
template <class Eventos, class Inf>
bool completarLote(Eventos& eventos, TRUVeTipoAmbiente ambiente, QString Inf::*autor, QString Inf::*chave,
                   std::initializer_list<TRUVeTipoEvento> cancelamentos, const DocumentosCarregados& docs,
                   const FaltasDoPedido& faltas) {
    for (int i = 0; i < eventos.Count(); ++i) {
        Inf& ev = eventos[i]->InfEvento;
        completarPedido(ev, ambiente);
        if (docs.quantidade == 0)
            continue;
        const QString digitos = talvex::text::onlyDigits(ev.*chave);
        const int n = documentoDoPedido(docs.quantidade, digitos, docs.chave);
        if (n < 0) {
            if (!faltas.semDocumento(digitos))
                return false;
            continue;
        }
        if ((ev.*autor).trimmed().isEmpty())
            ev.*autor = docs.emitente(n);
        if (digitos.isEmpty())
            ev.*chave = docs.chave(n);
        QString& nProt = ev.detEvento.nProt;
        if (!nProt.trimmed().isEmpty() ||
            std::find(cancelamentos.begin(), cancelamentos.end(), ev.tpEvento) == cancelamentos.end())
            continue;
        nProt = docs.protocolo(n);
        if (nProt.trimmed().isEmpty() && !faltas.consultar(ev.*chave, nProt))
            return false;
    }
    return true;
}

// The log text of an event call: the answer's head and, when it registered one, the first moment.
QString msgLogEnvioEvento(const QString& versao, TRUVeTipoAmbiente tpAmb, const QString& verAplic, int cStat,
                          const QString& xMotivo, const QDateTime* recebimento);

// What the readers of the stored event documents of a family call their elements.
struct DocumentosEvento {
    const char* processado; // procEventoCTe
    const char* pedido;     // eventoCTe
    const char* resposta;   // retEventoCTe
    const char* familia;    // CT-e, for the messages
    // Whether the answer document's versao is kept (the processed event's always is).
    bool versaoDaResposta;
};

// Walks a processed event, an answer or a bare request (by local name, whatever their prefix): the request
// goes to `lerPedido`, each infEvento of the answer to `lerResposta`; another root is read as nothing.
void lerDocumento(const TRUVeXmlNode* raiz, const DocumentosEvento& nomes, QString& versao,
                  const std::function<void(const TRUVeXmlNode* pedido)>& lerPedido,
                  const std::function<void(const TRUVeXmlNode* infEvento)>& lerResposta);

// The request's infEvento (raises when it has none) and its layout version into `versaoPedido` when it
// declares one.
const TRUVeXmlNode* infDoPedido(const TRUVeXmlNode* pedido, const DocumentosEvento& nomes,
                                QString& versaoPedido);

// How a family's reader reads each answer item (Ret): the member its key goes to, the fields from the
// environment to the sequence and those of the registration (recipient, moment, protocol), and its readings
// of them.
template <class Ret> struct RespostaLida {
    QString Ret::*chave;
    CamposResposta campos;
    const Campo &CNPJDest, &dhRegEvento, &nProt;
    LeituraResposta leitura;
    QDateTime (*instante)(const TRUVeXmlNode*, const Campo&);
    // Whether the document's head takes the answer's application too.
    bool verAplic;
};

// The reader of a family's stored event documents (the CT-e's, the MDF-e's): the frame reads the text (see
// lerMensagem), walks it and reads each answer item as the family's RespostaLida says; the family reads the
// request it holds (`lerPedido`).
template <class Inf, class Ret> class LeitorEvento : public DocumentoEvento<Inf, EntradaResposta<Ret>> {
public:
    // True when the text was read (an unknown root included); false for an empty text or when any step
    // failed (what was read before stays, and Erro says why). Reading appends to the lists.
    bool LerXml() {
        return lerMensagem(this->XmlRetorno, this->FErro, [this](const TRUVeXmlNode* raiz) {
            lerDocumento(
                raiz, FNomes, this->versao, [this](const TRUVeXmlNode* pedido) { lerPedido(pedido); },
                [this](const TRUVeXmlNode* inf) { lerRetInfEvento(inf); });
            return true;
        });
    }

protected:
    LeitorEvento(const DocumentosEvento& nomes, const RespostaLida<Ret>& resposta)
        : FNomes(nomes), FResposta(resposta) {}
    ~LeitorEvento() = default;
    virtual void lerPedido(const TRUVeXmlNode* pedido) = 0;
    const DocumentosEvento& FNomes;

private:
    void lerRetInfEvento(const TRUVeXmlNode* no) {
        const RespostaLida<Ret>& l = FResposta;
        Ret& r = this->retEvento.New()->RetInfEvento;
        r.Id = atributo(no, "Id").trimmed();
        lerResposta(no, r, r.*l.chave, l.campos, l.leitura);
        r.CNPJDest = texto(no, l.CNPJDest);
        r.dhRegEvento = l.instante(no, l.dhRegEvento);
        r.nProt = texto(no, l.nProt);
        // The document's own fields are those of its registration (the answer has no others).
        this->tomarCabecalho(r);
        if (l.verAplic)
            this->verAplic = r.verAplic;
    }
    const RespostaLida<Ret>& FResposta;
};

} // namespace evento
} // namespace talvex::dfe
