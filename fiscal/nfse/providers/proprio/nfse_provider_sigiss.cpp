/*
 * Writes and reads SigISS notes and builds its requests from field trees, with the logic those
 * trees need supplied as named hooks. The trees come from campos_sigiss.h and refer to the hooks
 * by text, so a name changed on one side must change on the other. The writer and the readers
 * share one set of hooks; the requests have their own. The provider's Layout() (100, 101 or 103)
 * is asked at the time of use and picks rows, request tree and namespace. A send joins the RPS
 * into ArquivoEnvio, a query or cancellation checks its inputs before Pedido writes it, and
 * GanchosResposta judges the answer's result.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_sigiss.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_sigiss.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace {

namespace csig = campos::sigiss;
namespace csg = campos::sigiss::grupo;

const char* const kNameSpace = TALVEX_XMLNS_SIGISS;

// Whether the RPS's day is read from the service's fields (its own absent).
bool deServico(const Campo& ADia) {
    // The tags are compared as text, so the test holds for another Campo object with the same tag.
    return qstrcmp(ADia.tag, csig::Rps::dia_prest_servico.tag) == 0;
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

const leiaute::Ganchos& TNFSeW_SigISS::Ganchos() {
    // Built once, on first use, and then shared by the versions and by both directions. Nothing
    // about a given note or provider may be stored in it: the hooks take these from the Contexto
    // of each call. The small lambdas are captured by value because the hooks outlive this
    // initializer.
    static const leiaute::Ganchos g = [] {
        using P = IRUVeNFSeXProvider;
        // The version is the provider's: an RPS is read back whatever version wrote it.
        const auto v103 = [](const Contexto& c) {
            return static_cast<providers::TSigISS<TRUVeNFSeProviderProprio>&>(c.provedor).Layout() == 103;
        };
        // "propria" and "conjugada" below are exact opposites, so one of the two holds for any
        // RPS. In 1.03 "propria" holds even for a conjugated RPS; in 1.00 and 1.01 the RPS's kind
        // decides.
        const auto conjugada = [](const Contexto& c) {
            return c.nota.IdentificacaoRps.Tipo == TTipoRPS::trNFConjugada;
        };
        // Pads on the left and never cuts: with width 4, 107 gives "0107" and 12345 stays "12345".
        // Zero or a negative number gives an empty text, not "0000".
        const auto comZeros = [](int largura) {
            return [largura](const Contexto&, const Ref& r) {
                const int v = *static_cast<int*>(r.p);
                return v > 0 ? QString::number(v).rightJustified(largura, QLatin1Char('0')) : QString();
            };
        };
        // The field's current value goes in as the last argument and the result is stored over it.
        const auto inteiro = [](const Contexto& c, No pai, const Campo& campo, const Ref& r) {
            int& v = *static_cast<int*>(r.p);
            v = leiaute::inteiroLido(c, pai, campo, v);
        };
        leiaute::Ganchos h;
        h.condicao("v103", v103)
            .condicao("v100", [v103](const Contexto& c) { return !v103(c); })
            .condicao("propria", [=](const Contexto& c) { return v103(c) || !conjugada(c); })
            .condicao("conjugada", [=](const Contexto& c) { return !v103(c) && conjugada(c); })
            .dataEm("dia", "dd", false)
            .dataEm("mes", "MM", false)
            .dataEm("ano", "yyyy", false)
            .conversao("quatroDigitos", comZeros(4), inteiro)
            .conversao("seteDigitos", comZeros(7), inteiro)
            .codigos("situacaoTrib", &P::SituacaoTribToStr, &P::StrToSituacaoTrib)
            .codigos("tipoPessoa", &P::TipoPessoaToStr, &P::StrToTipoPessoa)
            // The notes the city returns, read only.
            .tabela<TStatusNFSe>("statusNota", csig::codigos::statusNota)
            .tabela<TnfseSimNao>("opcaoSimples", csig::codigos::opcaoSimples)
            // "NAO", or the amount retained; a note without the element is read as retained, as the city
            // means it.
            .lido("issRetido",
                  [](const Contexto& c, No pai, const Campo& campo) {
                      // Only the exact text "NAO" means not retained. "12,50" marks the tax as
                      // retained and is read as the amount; an empty element marks it as retained
                      // with a default amount. On "NAO", ValorIssRetido is left as it was.
                      TValores& v = c.nota.Servico.Valores;
                      const QString t = la::texto(pai, campo);
                      v.IssRetido = t == QLatin1String("NAO") ? TnfseSituacaoTributaria::stNormal
                                                              : TnfseSituacaoTributaria::stRetencao;
                      if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
                          v.ValorIssRetido =
                              t.isEmpty() ? DecimalExato() : leiaute::decimalLido(c, pai, campo, 0);
                  })
            // The emission day of the RPS's three fields, or of the service's when it has no day of its own:
            // a conjugated RPS, whose kind the row after this one reads when it is given.
            .lido("conjugadaSemTipo",
                  [](const Contexto& c, No, const Campo& campo) {
                      if (deServico(campo))
                          c.nota.IdentificacaoRps.Tipo = TTipoRPS::trNFConjugada;
                  })
            .lido("emissaoDoRps",
                  [](const Contexto& c, No pai, const Campo& campo) {
                      namespace r = csig::Rps;
                      // Day, month and year are all taken from the same group, chosen by the day's
                      // tag, so a date never mixes the RPS's fields with the service's.
                      const bool s = deServico(campo);
                      leiaute::dataEmPartes(
                          [](const Contexto& x) -> QDateTime& { return x.nota.DataEmissaoRps; },
                          s ? r::dia_prest_servico : r::rps_dia, s ? r::mes_prest_servico : r::rps_mes,
                          s ? r::ano_prest_servico : r::rps_ano)(c, pai, campo);
                  })
            // What a note read completes once its group is read: the RPS's items, its service's digits
            // without the leading zeros and its taker's city; the mirror's receipt (its emission), and its
            // parties' cities, items and values.
            .lido("rpsLido",
                  [](const Contexto& c, No, const Campo&) {
                      TNFSe& x = c.nota;
                      c.leitor->LerItensDiscriminacao(x.Servico.Discriminacao);
                      // "01.07" becomes "0107" and then "107". A code with no digits, or with
                      // zeros alone, ends as "0" and not as an empty text.
                      const QString servico = onlyDigits(x.Servico.ItemListaServico)
                                                  .remove(QRegularExpression(QStringLiteral("^0+")));
                      x.Servico.ItemListaServico = servico.isEmpty() ? QStringLiteral("0") : servico;
                      c.leitor->CompletarCidade(x.Tomador.Endereco);
                  })
            .lido("recebida",
                  [](const Contexto& c, No, const Campo&) { c.nota.dhRecebimento = c.nota.DataEmissao; })
            .lido("espelhoLido",
                  [](const Contexto& c, No, const Campo&) {
                      TNFSe& x = c.nota;
                      c.leitor->CompletarCidade(x.Prestador.Endereco);
                      c.leitor->CompletarCidade(x.Tomador.Endereco);
                      x.Tomador.NomeFantasia = x.Tomador.RazaoSocial;
                      c.leitor->LerItensDiscriminacao(x.Servico.Discriminacao);
                      TValores& v = x.Servico.Valores;
                      // The mirror's amounts are read into ValoresNfse and copied to the service's
                      // values here, so this step must run after those rows. The total takes off
                      // both discounts but no retention: services of 1000 with discounts of 20 and
                      // 30 give 950.
                      v.BaseCalculo = x.ValoresNfse.BaseCalculo;
                      v.Aliquota = x.ValoresNfse.Aliquota;
                      v.ValorIss = x.ValoresNfse.ValorIss;
                      v.ValorLiquidoNfse = x.ValoresNfse.ValorLiquidoNfse;
                      v.ValorTotalNotaFiscal =
                          v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
                  })
            .par("emVigor", TStatusNFSe::snNormal, "1", TStatusNFSe::snCancelado, "2")
            .par("retido", TnfseSituacaoTributaria::stNormal, "false", TnfseSituacaoTributaria::stRetencao,
                 "true")
            .par("optante", TnfseSimNao::snSim, "true", TnfseSimNao::snNao, "false")
            .escritoTexto("usuario", [](const Contexto& c) { return onlyDigits(c.escritor->Usuario); });
        return h;
    }();
    return g;
}

// Builds the message as a tree for one note and sets it as the document's root. The decimal comma
// has to be in place before the tree is written, and the namespace can be set only once there is a
// root.
bool TNFSeW_SigISS::GerarXml() {
    lt::iniciarEscrita(*this);
    Opcoes().DecimalChar = QLatin1Char(',');
    TNFSe& x = *NFSe;
    // Fifteen zeros in front guarantee enough characters for the cut from the right: number 123
    // with series "1" gives "000000000001231". When number and series together pass 15 characters,
    // the leading ones are lost.
    x.InfID.ID =
        (QString(15, QLatin1Char('0')) + onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie)
            .right(15);
    Document().SetRoot(leiaute::escrever(*this, csig::leiautes::rps, x, Ganchos()));
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().XmlRps.xmlns);
    return true;
}

// --- the readers -------------------------------------------------------------------------------------------

bool TNFSeR_SigISS::LerXml() {
    // The root's own name is tested before its children, and whatever matches neither form falls
    // through to the "DadosNota" note.
    const auto tipo = [](No raiz) {
        const QString nome = raiz->LocalName();
        if (nome == QLatin1String(csg::GerarNota))
            return TtpXML::txmlRPS;
        if (nome == QLatin1String(csg::EspelhoNfse) || la::filho(raiz, csg::Nfse))
            return TtpXML::txmlEspelho;
        return TtpXML::txmlNFSe;
    };
    return LerPeloTipo(tipo, [this](No raiz) {
        // Branches on tpXML, so the document's type must already be settled when this runs. The
        // RPS and the mirror differ only in their tree; both use the writer's hooks.
        if (tpXML == TtpXML::txmlNFSe)
            return LerXmlNfse(raiz);
        const bool rps = tpXML == TtpXML::txmlRPS;
        if (rps)
            NFSe->id_sis_legado = 0;
        leiaute::ler(*this, raiz, rps ? csig::leiautes::rps : csig::leiautes::espelho, *NFSe,
                     TNFSeW_SigISS::Ganchos());
        return true;
    });
}

// Reads the 1.00/1.01 note in two stages: the tree fills the note, then the service's values are
// worked out from ValoresNfse. The status and dates are reset first, so an answer that lacks them
// does not keep those of an earlier reading; the receipt time is this machine's clock.
bool TNFSeR_SigISS::LerXmlNfse(No ANode) {
    TNFSe& x = *NFSe;
    x.SituacaoNfse = TStatusNFSe::snNormal;
    x.dhRecebimento = QDateTime::currentDateTime();
    x.DataEmissao = x.DataEmissaoRps = QDateTime();
    // The node itself is read when it has no "DadosNota" child, which covers an answer already cut
    // at that element.
    const No g = la::filho(ANode, csg::DadosNota) ? la::filho(ANode, csg::DadosNota) : ANode;
    leiaute::ler(*this, g, csig::leiautes::nota, x, TNFSeW_SigISS::Ganchos());
    x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
    LerItensDiscriminacao(x.Servico.Discriminacao);
    TValores& v = x.Servico.Valores;
    // The amount read as ValorLiquidoNfse becomes both the service's value and the tax base, and
    // the net is then worked out afresh. With 1000 read, 50 of ISS retained and nothing else to
    // take off, the net is 950.
    v.ValorServicos = x.ValoresNfse.ValorLiquidoNfse;
    v.BaseCalculo = v.ValorServicos;
    v.Aliquota = x.ValoresNfse.Aliquota;
    v.ValorIss = x.ValoresNfse.ValorIss;
    leiaute::totaisDerivados(v);
    v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.ValorIssRetido +
                                            v.DescontoCondicionado + v.DescontoIncondicionado);
    return true;
}

namespace providers {

// The count is checked before any RPS is written, and a refusal leaves ArquivoEnvio untouched.
// Line breaks are removed from each RPS through the function passed along, and once more from the
// joined text.
template <class F> void TSigISS<F>::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = this->Owner().NotasFiscais();
    if (!this->ConferirQuantidadeRps(R, notas.Count()))
        return;
    const auto semQuebras = [this](const QString& x) { return this->TrocarQuebradeLinha(x, QString()); };
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i)
        mensagem += this->RpsDaMensagem(*notas[i], false, QString(), semQuebras);
    R.ArquivoEnvio = semQuebras(mensagem);
}

// The hook captures this provider, so it must not be used after the provider is gone.
template <class F> respostaPropria::Ganchos TSigISS<F>::GanchosResposta() {
    respostaPropria::Ganchos g;
    // A result other than "1" without any error of the city is an error showing it.
    g.depois = [this](TNFSeWebserviceResponse& R, No) {
        // An answer with no result at all also differs from "1" and ends here as an error. When
        // the city has given errors of its own, they stand alone and X204 is not added.
        if (R.Situacao != QLatin1String("1") && R.Erros().Count() == 0)
            this->AdicionarErro(
                R, QStringLiteral("X204"),
                QStringLiteral("A prefeitura não confirmou a operação (Resultado \"%1\") e não informou o "
                               "motivo. Consulte a NFS-e antes de repetir a operação.")
                    .arg(R.Situacao));
    };
    return g;
}

namespace {

// The request trees' versions: "v100" 1.00 and 1.01, "v1000" / "v1010" / "v103" one of them.
const pedido::Ganchos& ganchosPedido() {
    // One static set serves the three versions because each condition asks the provider for its
    // Layout() when it is evaluated.
    static const pedido::Ganchos g = [] {
        const auto versao = [](int v) {
            return [v](const pedido::Fonte& f) {
                return static_cast<TSigISS<TRUVeNFSeProviderProprio>&>(f.provedor()).Layout() == v;
            };
        };
        pedido::Ganchos h;
        h.condicao("v1000", versao(100)).condicao("v1010", versao(101)).condicao("v103", versao(103));
        h.condicao("descricao", [](const pedido::Fonte& f) {
            return static_cast<TSigISS<TRUVeNFSeProviderProprio>&>(f.provedor()).Layout() != 100;
        });
        return h;
    }();
    return g;
}

} // namespace

// Only the root's namespace depends on the version. For 1.03 it comes from the city's settings,
// and NameSpace103 raises before anything is written if it is blank; the other versions use the
// fixed one.
template <class F> QString TSigISS<F>::Pedido(const pedido::Pedido& APedido, const pedido::Fonte& AFonte) {
    pedido::Moldura m = pedido::curta();
    m.raiz = pedido::espacoDeNomes(Layout() == 103 ? NameSpace103() : QString::fromLatin1(kNameSpace));
    return pedido::escrever(APedido, AFonte, ganchosPedido(), m);
}

template <class F> void TSigISS<F>::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const TEmitenteConfNFSe& e = this->Owner().Configuracoes().Geral().Emitente;
    // The number is checked first, and if it is missing the login is not looked at. User and
    // password are required only in 1.03.
    if (pedido::falta(R, {{R.InfConsultaNFSe().NumeroIniNFSe, "X108", "Número da NFSe não informado."}}) ||
        (Layout() == 103 && pedido::falta(R, {{e.WSUser, "X119", "Emitente.WSUser não informado."},
                                              {e.WSSenha, "X120", "Emitente.WSSenha não informada."}})))
        return;
    R.Metodo = TMetodo::tmConsultarNFSe;
    R.ArquivoEnvio = Pedido(Layout() == 103 ? csig::pedidos::consulta103 : csig::pedidos::consulta,
                            pedido::Fonte(R, static_cast<TRUVeNFSeXProvider&>(*this)));
}

// One tree serves the versions, so the required fields are checked with the same conditions that
// later choose its rows. A failed check leaves ArquivoEnvio unset.
template <class F> void TSigISS<F>::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const pedido::Fonte f(R, static_cast<TRUVeNFSeXProvider&>(*this));
    if (pedido::exigidos(csig::pedidos::cancelamento, f, ganchosPedido(), R))
        R.ArquivoEnvio = Pedido(csig::pedidos::cancelamento, f);
}

template <class F> QString TSigISS<F>::NameSpace103() {
    // Any code other than 2 takes the production settings. A namespace made only of spaces counts
    // as blank, and the error names the key of the environment in use.
    const bool hom = this->Owner().Configuracoes().WebServices().AmbienteCodigo() == 2;
    const QString ns = (hom ? this->ConfigWebServices.Homologacao() : this->ConfigWebServices.Producao())
                           .NameSpace.trimmed();
    if (ns.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("O endereço de namespace do serviço da cidade não está configurado (chave %1 da "
                           "tabela de cidades); informe-o na configuração da cidade. Nada foi enviado.")
                .arg(hom ? QStringLiteral("HomNameSpace") : QStringLiteral("ProNameSpace")));
    return ns;
}

// The template's members are defined in this file, so another base needs its own line here or it
// will not link. The hooks above also cast the provider to this exact instantiation and would not
// fit another.
template class TSigISS<TRUVeNFSeProviderProprio>;

} // namespace providers

} // namespace talvex::nfse
