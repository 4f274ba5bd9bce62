/*
 * Supplies the shared work behind fiscal document events: looking up texts and file names by event
 * type, writing a request as XML, reading stored events back, and checking and mailing them.
 * Lookups scan small constant tables where the first matching row wins. Writing goes through
 * escrever, which starts the document, lets the family build its infEvento, adds the signature and
 * leaves the one-line text in XmlEnvio, which gravarNoStream then reuses. Reading goes through
 * lerDocumento, which recognises the root element and hands the request and the answers to
 * callbacks. Bad values in a request raise alerts and are still written, while a stored event
 * lacking its request raises an exception.
 */
#include "fiscal/dfe/evento_dfe.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/dfe/texto_xml.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QBuffer>

namespace talvex::dfe::evento {

namespace {

using E = TRUVeTipoEvento;

// The texts of one type and the families that give them: the short one the request writes (descEvento), the
// long one the printout shows.
struct TextoEvento {
    // Bit set of the families the row serves, so one row can answer for several: a row marked C |
    // N is found by the CT-e and the NF-e but not by the MDF-e.
    unsigned familias;
    TRUVeTipoEvento tipo;
    const char* curta;
    const char* longa; // nullptr: the same as the short one
};

// Each bit is one shifted by the enumerator's value: NFe 1, CTe 2, MDFe 4, and todas is 7. A
// family added to Familia needs its bit in todas as well, or the shared rows will not match it.
constexpr unsigned N = 1u << unsigned(Familia::NFe), C = 1u << unsigned(Familia::CTe),
                   M = 1u << unsigned(Familia::MDFe), todas = N | C | M;

// Each family's own texts stand before those every family gives alike, so that a family's text of a type
// is found first.
const TextoEvento textos[] = {
    // The NF-e's description in the layout and the printed one of each type it names its own way, among
    // them some of the other documents' types.
    {N, E::teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {N, E::teCancSubst, "Cancelamento por substituicao", nullptr},
    {N, E::teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {N, E::teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {N, E::teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {N, E::teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {N, E::teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {N, E::teConcFinanceira, "ECONF", nullptr},
    {N, E::teCancConcFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {N, E::teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    {N, E::tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {N, E::tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {N, E::teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {N, E::teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {N, E::tePagIntegLibCredPresAdq,
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {N, E::teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {N, E::tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {N, E::teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {N, E::teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
    {N, E::teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", nullptr},
    {N, E::teDestItemConsPessoal, "Destinação de item para consumo pessoal", nullptr},
    {N, E::tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {N, E::teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito",
     nullptr},
    {N, E::teImobilizacaoItem, "Imobilização de Item", nullptr},
    {N, E::teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {N, E::teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente",
     nullptr},
    {N, E::teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {N, E::teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    // Events of the other fiscal documents.
    {N, E::teEventoFiscoPP1, "Evento Fisco", nullptr},
    {N, E::teEventoFiscoPP2, "Evento Fisco", nullptr},
    {N, E::teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {N, E::teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {N, E::teRegistroPassagemNFe, "Registro Passagem NFe", "REGISTRO DE PASSAGEM NF-e"},
    // The CT-e's own types first, then the texts of the types it does not send that it names its own way.
    {C, E::teCancelamento, "Cancelamento", "CANCELAMENTO DO CT-e"},
    {C, E::teGTV, "Informacoes da GTV", "Informações da GTV"},
    {C | N, E::teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    {C, E::teCancComprEntrega, "Cancelamento do Comprovante de Entrega do CT-e", nullptr},
    {C, E::tePrestDesacordo, "Prestacao do Servico em Desacordo", "Prestação do Serviço em Desacordo"},
    {C, E::teCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo", nullptr},
    {C, E::teInsucessoEntregaCTe, "Insucesso na Entrega do CT-e", nullptr},
    {C, E::teCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e", nullptr},
    // The short text has carried this misspelling since the type was added; outside programs compare it.
    {C, E::teAutCteComplementar, "Autorizado CTe Complemetnar", "Autorizado CTe Complementar"},
    {C, E::teCancCteComplementar, "Cancelado CTe Complementar", nullptr},
    {C, E::teCTeSubstituicao, "CTe de Substituicao", nullptr},
    {C, E::teCTeAnulacao, "CTe de Anulacao", nullptr},
    {C, E::teLiberacaoEPEC, "Liberacao de EPEC", nullptr},
    {C, E::teLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento", nullptr},
    {C, E::teAutorizadoRedespacho, "Autorizado Redespacho", nullptr},
    {C, E::teautorizadoRedespIntermed, "Autorizado Redespacho Intermediario", nullptr},
    {C, E::teAutorizadoSubcontratacao, "Autorizado Subcontratacao", nullptr},
    {C, E::teautorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal", nullptr},
    // The MDF-e's own types.
    {M, E::teCancelamento, "Cancelamento", "CANCELAMENTO DO MDF-e"},
    {M, E::teInclusaoDFe, "Inclusao DF-e", "INCLUSAO DF-e"},
    {M, E::tePagamentoOperacao, "Pagamento Operacao MDF-e", nullptr},
    {M, E::teConfirmaServMDFe, "Confirmacao Servico Transporte", nullptr},
    {M, E::teAlteracaoPagtoServMDFe, "Alteracao Pagamento Servico MDFe", nullptr},
    {M, E::teEncerramentoFisco, "Encerramento Fisco", "ENCERRAMENTO FISCO"},
    // The types of the other documents and the recipient's manifestation, alike in every family, so that an
    // event read back or printed is never nameless.
    {todas, E::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {todas, E::teEPECNFe, "EPEC", nullptr},
    {todas, E::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {todas, E::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {todas, E::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {todas, E::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {todas, E::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {todas, E::teEPEC, "EPEC", nullptr},
    {todas, E::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {todas, E::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {todas, E::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {todas, E::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {todas, E::teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {todas, E::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {todas, E::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {todas, E::teCTeCancelado, "CT-e Cancelado", nullptr},
    {todas, E::teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {todas, E::teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {todas, E::teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {todas, E::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {todas, E::teCTeAutorizado, "CT-e Autorizado", nullptr},
    {todas, E::teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {todas, E::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
};

// Returns the first row whose bit set includes the family and whose type matches. The pointer
// leads into the constant table, so it stays valid and nobody frees it. Example: teComprEntrega
// asked for CTe (bit 2) matches the C | N row, whose set is 3; asked for MDFe (bit 4) it matches
// no row and gives nullptr.
const TextoEvento* textoDoTipo(Familia familia, TRUVeTipoEvento tipo) {
    const unsigned bit = 1u << unsigned(familia);
    for (const TextoEvento& texto : textos)
        if ((texto.familias & bit) && texto.tipo == tipo)
            return &texto;
    return nullptr;
}

} // namespace

QString codigoDoTipo(TRUVeTipoEvento tipo) {
    return RUVeDFeConversao::TpEventoToStr(tipo);
}

// The table's literals carry accented letters in UTF-8, so they are decoded with fromUtf8; a
// Latin-1 reading would garble texts such as "Imobilização de Item".
QString textoCurto(Familia familia, TRUVeTipoEvento tipo) {
    const TextoEvento* t = textoDoTipo(familia, tipo);
    return t ? QString::fromUtf8(t->curta) : QString();
}

QString textoLongo(Familia familia, TRUVeTipoEvento tipo) {
    const TextoEvento* t = textoDoTipo(familia, tipo);
    // The same words are also the stored long text of teAtualizacaoDataPrevisaoEntrega for the
    // NF-e, so a caller cannot conclude from them that the type has no row.
    if (!t)
        return QStringLiteral("Não Definido");
    // A row without a long text falls back to its short one: teEPECNFe gives "EPEC" both in the
    // request and on the printout.
    return QString::fromUtf8(t->longa ? t->longa : t->curta);
}

namespace {

// Types that share a suffix and the same naming source get the same file name for the same batch
// number or key: the four teManifDest types of batch 15 all give "15-man-des.xml".
const ArquivoEvento tabelaComum[] = {
    {E::teCCe, "-cce.xml", true},
    {E::teCancelamento, "-can-eve.xml", true},
    {E::teCancSubst, "-can-eve.xml", true},
    {E::teManifDestConfirmacao, "-man-des.xml", true},
    {E::teManifDestCiencia, "-man-des.xml", true},
    {E::teManifDestDesconhecimento, "-man-des.xml", true},
    {E::teManifDestOperNaoRealizada, "-man-des.xml", true},
    {E::tePedProrrog1, "-ped-prorr.xml", false},
    {E::tePedProrrog2, "-ped-prorr.xml", false},
    {E::teCanPedProrrog1, "-can-prorr.xml", false},
    {E::teCanPedProrrog2, "-can-prorr.xml", false},
};

} // namespace

// The span is a view and owns nothing, which works because the array behind it has static storage.
// The header's extern declaration gives this const external linkage; without it the name would be
// local to this source file.
const TabelaArquivos arquivosComuns = tabelaComum;

// The rows of `tabela` are tried before those of `outra`, so a family can override a shared row by
// passing its own table first. With the shared table, teCCe and idLote 15 give "15-cce.xml"
// without calling `chave`; tePedProrrog1 calls it and appends "-ped-prorr.xml".
QString nomeArquivo(TabelaArquivos tabela, TabelaArquivos outra, TRUVeTipoEvento tipo, qint64 idLote,
                    const std::function<QString()>& chave) {
    for (TabelaArquivos t : {tabela, outra})
        for (const ArquivoEvento& a : t)
            if (a.tipo == tipo)
                return (a.doLote ? QString::number(idLote) : chave()) + QLatin1String(a.sufixo);
    return QString();
}

QString ufDoOrgao(int cOrgao) {
    // Tested ahead of the general conversion so that both codes give DF whatever that conversion
    // holds for them.
    if (cOrgao == 90 || cOrgao == 91)
        return QStringLiteral("DF");
    return RUVeDFeConversao::CodigoParaUF(cOrgao);
}

// The flag alone decides: whatever value `de` returns beside a false flag is dropped, so callers
// see one single result for an unknown code.
TRUVeTipoEvento tipoLido(TRUVeTipoEvento (*de)(bool&, const QString&), const QString& codigo) {
    bool ok = false;
    const TRUVeTipoEvento t = de(ok, codigo);
    return ok ? t : TRUVeTipoEvento::teNaoMapeado;
}

// Searches the raw text without parsing it, so it also works on text that is not well-formed XML.
// The opening tag must be written exactly so: with a prefix or an attribute it is not found and
// the type comes out as teNaoMapeado.
TRUVeTipoEvento tipoNoTexto(TRUVeTipoEvento (*de)(bool&, const QString&), const QString& xml) {
    const QLatin1String abre("<tpEvento>");
    const qsizetype i = xml.indexOf(abre);
    const qsizetype f = xml.indexOf(QLatin1String("</tpEvento>"));
    // The second test also covers a missing closing tag, since f is then -1 and i is at least 0.
    if (i < 0 || f < i)
        return TRUVeTipoEvento::teNaoMapeado;
    // For "<tpEvento>110111</tpEvento>" at the start of the text, i is 0, the tag takes 10
    // characters and f is 16, so mid(10, 6) yields "110111".
    return tipoLido(de, xml.mid(i + abre.size(), f - i - abre.size()).trimmed());
}

// The returned text belongs to the table's row, so it lives as long as the table the family passed
// in.
const char* grupoDoTipo(TabelaGrupos tabela, TRUVeTipoEvento tipo) {
    for (const GrupoEvento& g : tabela)
        if (g.tipo == tipo)
            return g.grupo;
    return nullptr;
}

// Fills just the fields common to the families. LeitorEvento sets Id before this call, and
// CNPJDest, dhRegEvento and nProt after it. There `chave` is bound to the family's own key member
// inside the same answer object.
void lerResposta(const TRUVeXmlNode* no, RespostaEvento& r, QString& chave, const CamposResposta& c,
                 const LeituraResposta& leitura) {
    // Taken first, so that the raw answer is already stored if a strict number reading further
    // down raises.
    r.XML = QString::fromUtf8(textoProprio(no));
    r.tpAmb = leitura.ambiente(texto(no, c.tpAmb));
    r.verAplic = texto(no, c.verAplic);
    r.cOrgao = leitura.inteiro(no, c.cOrgao);
    r.cStat = leitura.inteiro(no, c.cStat);
    r.xMotivo = texto(no, c.xMotivo);
    chave = texto(no, c.chave);
    r.tpEvento = leitura.tipo(texto(no, c.tpEvento));
    r.xEvento = texto(no, c.xEvento);
    r.nSeqEvento = leitura.inteiro(no, c.nSeqEvento);
}

// Success is tested first, so a message left in `erro` does not matter then. A failed reading
// without a message of its own gets the general text, which keeps a failure from looking like the
// empty result of a success.
QString erroDeLeitura(bool lido, const QString& erro, const QString& familia) {
    if (lido)
        return QString();
    return erro.isEmpty() ? QStringLiteral("Nenhum evento de %1 encontrado no XML.").arg(familia) : erro;
}

// Copies five fields and leaves the others as they were, among them cOrgao, verAplic, nSeqEvento,
// NomeArquivo and XML. Assigning the whole object instead would overwrite those too.
void RespostaEvento::registrar(const RespostaEvento& r) {
    tpAmb = r.tpAmb;
    nProt = r.nProt;
    dhRegEvento = r.dhRegEvento;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
}

QString msgLogEnvioEvento(const QString& versao, TRUVeTipoAmbiente tpAmb, const QString& verAplic, int cStat,
                          const QString& xMotivo, const QDateTime* recebimento) {
    // Joined, not formatted: the authority's texts may carry a "%".
    QString t = QStringLiteral("Versão Layout: ") + versao + QStringLiteral(" \r\nAmbiente: ") +
                RUVeDFeConversao::TpAmbToStr(tpAmb) + QStringLiteral(" \r\nVersão Aplicativo: ") + verAplic +
                QStringLiteral(" \r\nStatus Código: ") + QString::number(cStat) +
                QStringLiteral(" \r\nStatus Descrição: ") + xMotivo + QStringLiteral(" \r\n");
    // A null pointer leaves the line out altogether, whereas a pointer to an invalid date still
    // writes "Recebimento: " with nothing after it. In this format hh is the 24-hour clock, as no
    // AM/PM marker is asked for.
    if (recebimento)
        t += QStringLiteral("Recebimento: ") +
             (recebimento->isValid() ? recebimento->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                     : QString()) +
             QStringLiteral(" \r\n");
    return t;
}

// Dropping the non-digits removes the "ID" prefix that identificador writes. An empty identifier
// leaves a name that starts at the dash, such as "-procEventoCTe.xml".
QString arquivoDoProcessado(const QString& id, const char* raiz) {
    return onlyDigits(id) + QLatin1Char('-') + QLatin1String(raiz) + QStringLiteral(".xml");
}

// The limit itself is allowed: with a maximum of 20, a batch of 20 gives the empty string and one
// of 21 gives the message ending in 21.
QString erroDoLote(int quantidade, int maximo) {
    if (quantidade == 0)
        return semEventosNoLote();
    if (quantidade > maximo)
        return QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de ") +
               QString::number(maximo) + QStringLiteral(") excedido. Quantidade atual: ") +
               QString::number(quantidade);
    return QString();
}

// An empty key gives 0 even when `quantidade` is 0, so the caller must first make sure a document
// is loaded, as completarLote does. Keys are compared character by character and completarLote
// passes digits only, so `numId` must give bare digits as well. Of several documents with the same
// key, the first is taken.
int documentoDoPedido(int quantidade, const QString& chave, const std::function<QString(int)>& numId) {
    if (chave.isEmpty())
        return 0;
    for (int n = 0; n < quantidade; ++n)
        if (numId(n) == chave)
            return n;
    return -1;
}

// The description is written while the group is being constructed, so it comes ahead of whatever
// fields the caller adds afterwards.
GrupoDetalhe::GrupoDetalhe(TRUVeXmlWriter& writer, const QString& tag, const Campo& descEvento,
                           const QString& desc)
    : GrupoWriter(writer, tag) {
    campo(descEvento, desc);
}

// Delegates to the shorter constructor, which fixes the order: the description first, then the
// protocol.
GrupoDetalhe::GrupoDetalhe(TRUVeXmlWriter& writer, const QString& tag, const Campo& descEvento,
                           const QString& desc, const Campo& nProt, const QString& protocolo)
    : GrupoDetalhe(writer, tag, descEvento, desc) {
    campo(nProt, protocolo);
}

// The version comes from the writer's Versao, the same value iniciar puts on the root, and not
// from the request's versaoEvento. Set Versao before writing, or the two attributes will carry the
// earlier value.
EscritorEvento::Node EscritorEvento::detEvento(const std::function<Node()>& grupo) {
    GrupoWriter det(*this, QStringLiteral("detEvento"));
    det.no()->SetAttribute(QStringLiteral("versaoEvento"), Versao);
    det.anexar(grupo());
    return det.fechar();
}

// The fields appear in the XML in the order of `campos`, so callers must list them in the layout's
// sequence. ValorCampo holds a reference to its Campo, which has to live until this call returns.
EscritorEvento::Node EscritorEvento::grupoDetalhe(const QString& tag, const Campo& descEvento,
                                                  const QString& desc,
                                                  std::initializer_list<ValorCampo> campos) {
    GrupoDetalhe g(*this, tag, descEvento, desc);
    for (const ValorCampo& c : campos)
        g.campo(c.campo, c.valor);
    return g.fechar();
}

EscritorEvento::EscritorEvento(const QString& versao) : Versao(versao) {}
EscritorEvento::~EscritorEvento() = default;

std::unique_ptr<TRUVeXmlWriterOptions> EscritorEvento::CreateOptions() {
    return std::make_unique<TRUVeXmlWriterOptions>();
}

// XmlEnvio doubles as a cache: while it holds text, neither `preparar` nor GerarXml runs, and
// changes made to the events since then do not reach the stream. Clear it or call GerarXml to have
// them written.
void EscritorEvento::gravarNoStream(QIODevice* AStream, const std::function<void()>& preparar) {
    if (XmlEnvio.isEmpty()) {
        // Must come before GerarXml, because it sets what the writing depends on;
        // EscritorDeUmEvento uses it to store the time zone that the date offsets come from.
        if (preparar)
            preparar();
        GerarXml();
    }
    // Emptied first, since writing a shorter request over a longer one would leave the end of the
    // old text behind it.
    esvaziarStream(AStream);
    AStream->write(XmlEnvio.toUtf8());
}

bool enviarEmailEvento(TRUVeDFe& componente, const QString& sPara, const QString& sAssunto,
                       const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                       const QStringList& sReplyTo, const std::function<void(QIODevice*)>& gravar,
                       const std::function<QString()>& pdf, const std::function<QString()>& nome) {
    // A working copy, so that the PDF is added for this mail only and the caller's list stays
    // unchanged.
    QStringList anexos = Anexos;
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    // Must run before nome() is asked below: writing the request sets the identifier, and the
    // attachment's name is built from it. The buffer is a local object, so it may be used only
    // until EnviarEmail returns.
    gravar(&xml);
    anexos << pdf();
    return componente.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml, nome(), sReplyTo);
}

// Reaching the maximum exactly raises no alert; only a count above it does.
void EscritorEvento::AlertarMaximo(const QString& ATag, int ACount, int AMaximo) {
    if (ACount > AMaximo)
        wAlerta(QStringLiteral("#1"), ATag, QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(AMaximo));
}

TRUVeXmlNode* EscritorEvento::iniciar(const QString& raiz, const QString& ns) {
    // Alerts of an earlier request are discarded here, so everything that may raise an alert for
    // the new one has to run after iniciar.
    ListaDeAlertas().clear();
    Document().Clear();
    Node no = CreateElement(raiz, ns);
    no->SetAttribute(QStringLiteral("versao"), Versao);
    // The address is taken before the move, which leaves `no` empty. The document then owns the
    // element, so the returned pointer must not be deleted and holds only until the document is
    // cleared or given another root.
    TRUVeXmlNode* r = no.get();
    Document().SetRoot(std::move(no));
    return r;
}

// The signature becomes a sibling that follows infEvento. An empty URI is the mark of an unsigned
// event, and no signature element is written then.
void EscritorEvento::anexarEvento(TRUVeXmlNode* pai, Node infEvento, const TSignature& assinatura) {
    pai->AppendChild(std::move(infEvento));
    if (!assinatura.URI.isEmpty())
        pai->AppendChild(GerarSignature(assinatura));
}

// Line breaks are removed, not replaced by a space, and this applies to the whole serialised
// document: a raw break between two words inside a text joins them.
void EscritorEvento::concluir() {
    QString xml = QString::fromUtf8(Document().Xml());
    xml.remove(QLatin1Char('\r'));
    xml.remove(QLatin1Char('\n'));
    XmlEnvio = xml;
}

void EscritorEvento::escrever(const QString& raiz, const QString& ns, const std::function<Node()>& gerar,
                              const TSignature& assinatura) {
    TRUVeXmlNode* r = iniciar(raiz, ns);
    // gerar() is called only now, after iniciar, so that the alerts it raises for this request
    // survive.
    anexarEvento(r, gerar(), assinatura);
    concluir();
}

// Fields are appended in the order of these calls, so moving a line changes the order of the
// elements in the request. The author takes one element, CNPJ or CPF, and the caller adds the rest
// of infEvento after the sequence.
void EscritorEvento::abrirInfEvento(GrupoWriter& no, const CamposInfEvento& c, const ValoresInfEvento& inf) {
    no.no()->SetAttribute(QStringLiteral("Id"), inf.id);
    no.campo(c.cOrgao, inf.cOrgao);
    no.campo(c.tpAmb, RUVeDFeConversao::TpAmbToStr(inf.tpAmb));
    autor(no, c.CNPJ, c.CPF, inf.autor);
    chave(no, c.chave, inf.chave, inf.familia);
    no.campo(c.dhEvento, inf.dhEvento);
    no.campo(c.tpEvento, inf.tipo);
    no.campo(c.nSeqEvento, inf.nSeqEvento);
}

// With a six-digit type, a 44-digit key and two places for the sequence, the length is 2 + 6 + 44
// + 2 = 54; sequence 1 is written "01". The width is a minimum, so 100 in two places stays "100".
// A shorter result raises the alert but is still returned.
QString EscritorEvento::identificador(const QString& tipo, const QString& chave, int nSeqEvento, int casas) {
    const QString id = QStringLiteral("ID") + tipo + onlyDigits(chave) +
                       QStringLiteral("%1").arg(nSeqEvento, casas, 10, QLatin1Char('0'));
    if (id.size() < 54)
        wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), QString(),
                QStringLiteral("ID de Evento inválido"));
    return id;
}

// The length alone picks the element, so `documento` must hold bare digits: a CNPJ with its
// punctuation has 18 characters and would go out as a CPF. The value is written before it is
// checked, so a bad one stays in the request beside its alert.
void EscritorEvento::autor(GrupoWriter& no, const Campo& cnpj, const Campo& cpf, const QString& documento) {
    if (documento.size() == 14) {
        no.campo(cnpj, documento);
        if (!validarCNPJ(documento))
            no.invalido(cnpj);
    } else {
        no.campo(cpf, documento);
        if (!validarCPF(documento))
            no.invalido(cpf);
    }
}

void EscritorEvento::chave(GrupoWriter& no, const Campo& campo, const QString& valor,
                           const QString& familia) {
    no.campo(campo, valor);
    // Checked after the field is written, so an invalid key remains in the request and the alert
    // is the only sign of it.
    if (!RUVeDFeUtil::ValidarChave(valor))
        no.alerta(campo, QStringLiteral("Chave de %1 inválida").arg(familia));
}

void lerDocumento(const TRUVeXmlNode* raiz, const DocumentosEvento& nomes, QString& versao,
                  const std::function<void(const TRUVeXmlNode* pedido)>& lerPedido,
                  const std::function<void(const TRUVeXmlNode* infEvento)>& lerResposta) {
    const QString nome = raiz->LocalName();
    // Calls lerResposta once for each infEvento found, hence not at all for an answer without one,
    // which is no error here.
    const auto respostas = [&](const TRUVeXmlNode* ret) {
        for (const TRUVeXmlNode* inf : filhosQualquerNs(ret, QStringLiteral("infEvento")))
            lerResposta(inf);
    };
    if (nome == QLatin1String(nomes.processado)) {
        // Stored before the request is looked for, so the version is kept even when the exception
        // below is raised.
        versao = atributo(raiz, "versao").trimmed();
        const TRUVeXmlNode* pedido = filhoQualquerNs(raiz, QString::fromLatin1(nomes.pedido));
        // Some documents name the request plainly "evento", so that name is tried when the
        // family's own is not there.
        if (!pedido)
            pedido = filhoQualquerNs(raiz, QStringLiteral("evento"));
        if (!pedido)
            throw ERUVeException(QStringLiteral("%1 sem o elemento %2.")
                                     .arg(QLatin1String(nomes.processado), QLatin1String(nomes.pedido)));
        lerPedido(pedido);
        // The request has been handed over by now, so it is kept if reading the answer raises. A
        // processed event without an answer is accepted and gives no answer items.
        if (const TRUVeXmlNode* ret = filhoQualquerNs(raiz, QString::fromLatin1(nomes.resposta)))
            respostas(ret);
    } else if (nome == QLatin1String(nomes.resposta)) {
        // Where the family does not keep this version, `versao` retains whatever the caller had in
        // it.
        if (nomes.versaoDaResposta)
            versao = atributo(raiz, "versao").trimmed();
        respostas(raiz);
    } else if (nome == QLatin1String(nomes.pedido) || nome == QLatin1String("evento")) {
        // A bare request does not touch `versao`; its own version is picked up by infDoPedido when
        // the family's reader calls that.
        lerPedido(raiz);
    }
}

const TRUVeXmlNode* infDoPedido(const TRUVeXmlNode* pedido, const DocumentosEvento& nomes,
                                QString& versaoPedido) {
    const TRUVeXmlNode* inf = filhoQualquerNs(pedido, QStringLiteral("infEvento"));
    if (!inf)
        throw ERUVeException(QStringLiteral("Evento de %1 sem o grupo infEvento: o arquivo não traz o "
                                            "pedido do evento. Selecione o XML completo do evento.")
                                 .arg(QLatin1String(nomes.familia)));
    const QString v = atributo(pedido, "versao").trimmed();
    // Overwritten only by a real value, so an absent or blank attribute leaves it as it was.
    // EscritorDeUmEvento relies on this: an empty versaoPedido tells it to keep the writer's
    // Versao.
    if (!v.isEmpty())
        versaoPedido = v;
    return inf;
}

} // namespace talvex::dfe::evento
