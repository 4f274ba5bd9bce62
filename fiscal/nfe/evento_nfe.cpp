#include "fiscal/nfe/evento_nfe.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/ret_evento_nfe.h"

namespace RUVeEventoNFe {

const QString xCondUsoCCePadrao = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que "
    "o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao "
    "de "
    "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de "
    "saida.");

namespace descricoes_evento {

using E = TRUVeTipoEvento;

// The layout's description and the printed one of each type the NF-e names its own way; the texts every
// family shares (among them the other documents' types) are the frame's.
const talvex::dfe::evento::TextoEvento descricoes[] = {
    {E::teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {E::teCancSubst, "Cancelamento por substituicao", nullptr},
    {E::teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {E::teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {E::teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {E::teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {E::teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {E::teConcFinanceira, "ECONF", nullptr},
    {E::teCancConcFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {E::teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    {E::tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {E::tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {E::teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {E::teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {E::tePagIntegLibCredPresAdq,
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {E::teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {E::tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {E::teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {E::teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
    {E::teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", nullptr},
    {E::teDestItemConsPessoal, "Destinação de item para consumo pessoal", nullptr},
    {E::tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {E::teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito",
     nullptr},
    {E::teImobilizacaoItem, "Imobilização de Item", nullptr},
    {E::teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {E::teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente",
     nullptr},
    {E::teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {E::teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    // Events of the other fiscal documents.
    {E::teEventoFiscoPP1, "Evento Fisco", nullptr},
    {E::teEventoFiscoPP2, "Evento Fisco", nullptr},
    {E::teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {E::teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {E::teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {E::teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
};

} // namespace descricoes_evento

QString DescEventoDoTipo(TRUVeTipoEvento TipoEvento) {
    return talvex::dfe::evento::textoCurto(descricoes_evento::descricoes, TipoEvento);
}

talvex::dfe::evento::TabelaTextos TInfEvento::textos() {
    return descricoes_evento::descricoes;
}

int TInfEvento::cOrgao() const {
    if (FcOrgao != 0)
        return FcOrgao;
    const QString uf = chNFe.left(2);
    for (QChar c : uf)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return uf.toInt();
}

void TDetEvento::SetxCondUso(const QString& Value) {
    FxCondUso = Value.isEmpty() ? xCondUsoCCePadrao : Value;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading a stored event document

TEventoNFe::TEventoNFe() = default;
TEventoNFe::~TEventoNFe() = default;

bool TEventoNFe::LerXML(const QString& CaminhoArquivo) {
    using talvex::dfe::FalhaDoArquivo;
    FalhaDoArquivo falha = FalhaDoArquivo::nenhuma;
    QString sistema;
    const QString texto = talvex::dfe::textoDoArquivoGuardado(CaminhoArquivo, falha, sistema);
    if (falha == FalhaDoArquivo::naoAberto)
        throw EventoException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(CaminhoArquivo, sistema));
    if (falha != FalhaDoArquivo::nenhuma)
        throw EventoException(
            talvex::dfe::erroDoArquivoGuardado(falha, CaminhoArquivo, QStringLiteral("um evento")));
    TRetEventoNFe leitor;
    leitor.XmlRetorno = texto;
    // A file that yields neither an event nor an answer to one is refused, not taken as an empty event.
    if (!leitor.LerXml() || (leitor.InfEvento.chNFe.isEmpty() && leitor.retEvento.Count() == 0)) {
        QString motivo = leitor.Erro().trimmed();
        while (motivo.endsWith(QLatin1Char('.')))
            motivo.chop(1);
        throw EventoException(
            QStringLiteral(
                "O arquivo %1 não contém um evento de NF-e que possa ser lido%2. Escolha o arquivo "
                "do evento (-procEventoNFe.xml) ou consulte a NF-e para gravá-lo novamente.")
                .arg(CaminhoArquivo, motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo)));
    }
    acrescentar(texto, leitor);
    return true;
}

bool TEventoNFe::LerXMLFromString(const QString& AXML) {
    TRetEventoNFe leitor;
    leitor.XmlRetorno = AXML;
    const bool lido = leitor.LerXml();
    acrescentar(AXML, leitor);
    return lido;
}

void TEventoNFe::acrescentar(const QString& AXML, const TRetEventoNFe& leitor) {
    TInfEventoCollectionItem* ev = Evento.New();
    ev->XML = AXML;
    // The reader fills a detail only with what the document holds for its type, so the whole of it is taken;
    // the authority code is stored as derived, so a document without cOrgao addresses the key's state.
    ev->InfEvento = leitor.InfEvento;
    ev->InfEvento.SetcOrgao(leitor.InfEvento.cOrgao());
    ev->InfEvento.detEvento.SetxCondUso(leitor.InfEvento.detEvento.xCondUso());
    ev->signature.Assign(leitor.signature);

    if (leitor.retEvento.Count() > 0) {
        const TRetInfEvento& de = leitor.retEvento[0]->RetInfEvento;
        TRetInfEvento& para = ev->RetInfEvento;
        // Every field of the answer but the keys it reports pending, which the entry does not keep.
        static_cast<talvex::dfe::evento::RespostaEvento&>(para) = de;
        para.chNFe = de.chNFe;
        para.cOrgaoAutor = de.cOrgaoAutor;
        // The processed event as a document (what its mail attaches), else the answer as read.
        para.XML = leitor.ProcEventoNFe.isEmpty()
                       ? de.XML
                       : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + leitor.ProcEventoNFe;
    }
}

} // namespace RUVeEventoNFe
