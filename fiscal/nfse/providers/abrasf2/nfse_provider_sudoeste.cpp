/*
 * Holds what sets this city apart from the ABRASF 2 family: the operation rows, the 3.02 Servico
 * group and the reading of returned errors. The rows pair each method with its request element and
 * the two levels of its answer. TNFSeW_Sudoeste302 lets the 2.02 writer build Servico and then
 * appends the tax reform's fields. On the way back, LerMensagensRetorno turns the message nodes
 * into entries of the response's error list, accepting two sets of child names.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sudoeste.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf2/campos_sudoeste.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "def:{Op}", its answer below "{Op}Return".
TOperacaoCliente operacao(TMetodo m, const char* elemento, const char* retorno, const char* resposta) {
    // The answer path goes from the outer element to the inner one; the row names no action and no
    // parts of its own, so those members keep their defaults.
    return {.metodo = m, .elemento = elemento, .resposta = {retorno, resposta}};
}

} // namespace

const std::vector<TOperacaoCliente>& OperacoesDefaultNamespace() {
    // Built on the first call and then shared by reference. The answer's name can't be derived
    // from the operation's: RecepcionarLoteRps is answered by EnviarLoteRpsResposta, so each row
    // spells it out.
    static const std::vector<TOperacaoCliente> operacoes = {
        operacao(TMetodo::tmRecepcionar, "def:RecepcionarLoteRps", "RecepcionarLoteRpsReturn",
                 "EnviarLoteRpsResposta"),
        operacao(TMetodo::tmRecepcionarSincrono, "def:RecepcionarLoteRpsSincrono",
                 "RecepcionarLoteRpsSincronoReturn", "EnviarLoteRpsSincronoResposta"),
        operacao(TMetodo::tmGerar, "def:GerarNfse", "GerarNfseReturn", "GerarNfseResposta"),
        operacao(TMetodo::tmConsultarLote, "def:ConsultarLoteRps", "ConsultarLoteRpsReturn",
                 "ConsultarLoteRpsResposta"),
        operacao(TMetodo::tmConsultarNFSePorFaixa, "def:ConsultarNfsePorFaixa", "ConsultarNfsePorFaixaReturn",
                 "ConsultarNfseFaixaResposta"),
        operacao(TMetodo::tmConsultarNFSePorRps, "def:ConsultarNfsePorRps", "ConsultarNfsePorRpsReturn",
                 "ConsultarNfseRpsResposta"),
        operacao(TMetodo::tmConsultarNFSeServicoPrestado, "def:ConsultarNfseServicoPrestado",
                 "ConsultarNfseServicoPrestadoReturn", "ConsultarNfseServicoPrestadoResposta"),
        operacao(TMetodo::tmConsultarNFSeServicoTomado, "def:ConsultarNfseServicoTomado",
                 "ConsultarNfseServicoTomadoReturn", "ConsultarNfseServicoTomadoResposta"),
        operacao(TMetodo::tmCancelarNFSe, "def:CancelarNfse", "CancelarNfseReturn", "CancelarNfseResposta"),
        operacao(TMetodo::tmSubstituirNFSe, "def:SubstituirNfse", "SubstituirNfseReturn",
                 "SubstituirNfseResposta"),
    };
    return operacoes;
}

namespace {

namespace wa2 = campos::abrasf2;

// The tax reform's classification at the end of the 3.02 Servico, each written only with a value.
// clang-format off
inline constexpr wa2::Elemento kcNBS = wa2::fixo({"#32", "cNBS", TRUVeTipoCampo::tcStr, 1, 9, 0, 1, "Código NBS"}, 0);
inline constexpr wa2::Elemento kCST = wa2::fixo({"#39", "CST", TRUVeTipoCampo::tcStr, 3, 3, 0, 1, "CST do IBS/CBS"}, 0);
inline constexpr wa2::Elemento kcClassTrib = wa2::fixo({"#39", "cClassTrib", TRUVeTipoCampo::tcStr, 6, 6, 0, 1, "Código de classificação tributária"}, 0);
inline constexpr wa2::Elemento kcIndOp = wa2::fixo({"#39", "cIndOp", TRUVeTipoCampo::tcStr, 1, 1, 0, 1, "Código indicador da operação"}, 0);
// clang-format on

} // namespace

// Builds the group through the 2.02 writer with GerarTagServicos forced on, then adds the
// classification after the children already there. The result of the base call is used without a
// null test, so that call must return a node.
TNFSeW_ABRASFv2::No TNFSeW_Sudoeste302::GerarServico() {
    const bool servicos = GerarTagServicos;
    GerarTagServicos = true;
    No s = TNFSeW_Sudoeste202::GerarServico();
    // The flag is a member that outlives this call, so the configured value goes back as soon as
    // the base group is built.
    GerarTagServicos = servicos;
    const TIBSCBSDPS& r = NFSe->IBSCBS;
    const TgIBSCBS& g = r.valores.trib.gIBSCBS;
    Nos ibscbs;
    ibscbs.push_back(campo(kcNBS, NFSe->Servico.CodigoNBS));
    // cstNenhum stands for no classification and becomes an empty text, so that no CST element is
    // written for it.
    ibscbs.push_back(campo(kCST, g.CST == TCSTIBSCBS::cstNenhum ? QString() : CSTIBSCBSToStr(g.CST)));
    ibscbs.push_back(campo(kcClassTrib, g.cClassTrib));
    ibscbs.push_back(campo(kcIndOp, r.cIndOp));
    // The order of the pushes above is the order in the XML. A field without a value is a null
    // node here and is passed over; the others are moved into the group, which leaves the entries
    // of ibscbs spent.
    for (No& c : ibscbs)
        if (c)
            s->AppendChild(std::move(c));
    return s;
}

// Null means no element at all, where an empty list would still leave a tag inside Servico.
TNFSeW_ABRASFv2::No TNFSeW_Sudoeste302::GerarListaItensServico() {
    return nullptr;
}

namespace providers {

using namespace abrasf2;

// Gives the list found among the node's direct children under any namespace prefix, else the node
// itself, so a caller may pass either the parent or the list. Null comes back only for a null
// node.
No ListaOuNo(No ANo, const QString& ALista) {
    if (!ANo)
        return nullptr;
    const No l = ANo->Childrens().FindAnyNs(ALista);
    return l ? l : ANo;
}

// The list (or the node given) holds "Erro" items, else is one message itself; each text falls back on
// its "Erro..." name on its own. Every message is an error.
void TRUVeNFSeProviderSudoeste202::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R, const QString& lista,
                                                       const QString&) {
    const No l = ListaOuNo(n, lista);
    if (!l)
        return;
    namespace erro = campos::sudoeste::Erro;
    namespace mr = msg::MensagemRetorno;
    TRUVeXmlNodeArray itens = l->Childrens().FindAllAnyNs(QString::fromLatin1(erro::nome));
    // This also happens for an answer that holds no message at all; the test for three empty texts
    // further down keeps it from becoming an error.
    if (itens.empty())
        itens.push_back(const_cast<TRUVeXmlNode*>(l));
    for (No i : itens) {
        // The texts may stand one level deeper, in a message element inside the item; otherwise
        // they are read from the item directly.
        No m = filho(i, mr::nome);
        if (!m)
            m = i;
        // The choice is made field by field, so one item may mix both sets: with ErroID filled and
        // no Codigo, but with Mensagem present, the code comes from the first and the description
        // from the second.
        const auto ou = [m](const CampoRetorno& c, const CampoRetorno& alternativo) {
            const QString t = texto(m, c);
            return t.isEmpty() ? texto(m, alternativo) : t;
        };
        const QString codigo = ou(mr::Codigo, erro::ErroID);
        const QString descricao = ou(mr::Mensagem, erro::ErroMensagem);
        const QString correcao = ou(mr::Correcao, erro::ErroSolucao);
        // One filled text is enough to keep the message; only when all three are empty is nothing
        // added to the error list.
        if (codigo.isEmpty() && descricao.isEmpty() && correcao.isEmpty())
            continue;
        TNFSeEventoCollectionItem* e = R.Erros().Add();
        e->Codigo = codigo;
        e->Descricao = descricao;
        e->Correcao = correcao;
    }
}

void TRUVeNFSeProviderSudoeste202::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // For a cancellation the method returns without touching R, so no schema error can come from
    // this step.
    if (M != TMetodo::tmCancelarNFSe)
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

} // namespace providers

} // namespace talvex::nfse
