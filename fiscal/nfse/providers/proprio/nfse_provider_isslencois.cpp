/*
 * Writes an RPS from a field table, reads that RPS or the city's note back, sends requests headed
 * by the registration and password, and prepares the cancellation. One set of named hooks serves
 * the writer and both readers, filling in what the field tables leave to code. On the way out the
 * provider checks the issuer's settings and hands the finished XML to the client, which puts the
 * credentials in front of it. On the way back the reader resets some fields, runs the note's table
 * and only then derives the totals, as they depend on the values just read.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_isslencois.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/providers/proprio/campos_isslencois.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {

namespace cl = campos::isslencois;
} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

// What the layouts leave to code: whether anything is known of the taker (and whether it is Brazilian), the
// description's line breaks, and what the note read implies beyond its elements.
const leiaute::Ganchos& GanchosISSLencois::todos() {
    // Built once, on the first call, and shared by reference from then on; the hooks therefore
    // keep no state of their own and work only on the context they are given.
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        // One filled field out of the five is enough: a taker with just an e-mail is known, one
        // with just a state is not. Both conditions below use this test, so they cannot disagree
        // about an unknown taker.
        const auto conhecido = [](const Contexto& c) {
            const TDadosTomador& t = c.nota.Tomador;
            return !(t.IdentificacaoTomador.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() &&
                     t.Endereco.Endereco.isEmpty() && t.Contato.Telefone.isEmpty() &&
                     t.Contato.Email.isEmpty());
        };
        h.condicao("tomadorConhecido", conhecido);
        // A foreign taker has no Brazilian document.
        h.condicao("tomadorNacional", [conhecido](const Contexto& c) {
            // An unknown taker is not national either. A known one with UF "EX" meets
            // "tomadorConhecido" but not this condition.
            return conhecido(c) && c.nota.Tomador.Endereco.UF != QLatin1String("EX");
        });
        // Every line break, the writer's mark or a real one, as the city's; read back as the RPS's own text
        // and as the note's discrimination (line breaks its own), which a send writes.
        h.conversao(
            "descricao",
            [](const Contexto& c, const leiaute::Ref& r) {
                // Every kind of break is first brought to "\n", and the pair "\r\n" goes before
                // the lone "\r": the other way round, "a\r\nb" would become "a\n\nb", with a break
                // too many.
                QString d = r.texto();
                d.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                const QString quebra = c.escritor->Opcoes().QuebraLinha;
                // Replacing an empty text would insert a break between all the characters, so an
                // unset mark is skipped.
                if (!quebra.isEmpty())
                    d.replace(quebra, QStringLiteral("\n"));
                // The city's own mark comes in last, so the replacements above never see it, even
                // when it contains the writer's mark.
                return d.replace(QLatin1Char('\n'), c.provedor.GetConfigGeral().QuebradeLinha);
            },
            leiaute::conversoesComuns().conversaoDe("semQuebras")->ler);
        h.par("obrigacao", TnfseResponsavelRetencao::rtTomador, "1", TnfseResponsavelRetencao::rtPrestador,
              "0")
            .par("superSimples", TnfseSimNao::snNao, "0", TnfseSimNao::snSim, "1");
        // The city's note, read only: the taker's kind by its city and
        // the complementary information in pieces.
        const auto lido = [&h](const char* nome, void (*f)(TNFSe&)) {
            // Fits a plain function over the note to the hook's three arguments. The function
            // pointer is captured by value because the hook outlives this block; a hook that needs
            // the node or the context, such as "tipoPessoa", is registered directly instead.
            h.lido(nome, [f](const Contexto& c, No, const Campo&) { f(c.nota); });
        };
        // An RPS read back: its tax due where the service was done unless an incidence was read.
        lido("incidenciaNaExecucao", [](TNFSe& x) {
            // Zero stands for "none read", and an incidence already read is kept. A service city
            // that is not a number converts to 0, which leaves the field as it was.
            if (x.Servico.MunicipioIncidencia == 0)
                x.Servico.MunicipioIncidencia = x.Servico.CodigoMunicipio.trimmed().toInt();
        });
        // The note's provider is the city's own (its country and the incidence); its RPS has no series; its
        // taker neither phone nor street kind; its cancellation done when it is dated.
        lido("prestadorDaCidade", [](TNFSe& x) {
            // The incidence is copied from the provider's address, so the layout has to read that
            // address's city before it reaches this hook; an empty code would give incidence 0.
            x.Prestador.Endereco.CodigoPais = 1058;
            x.Prestador.Endereco.xPais = QStringLiteral("BRASIL");
            x.Servico.MunicipioIncidencia = x.Prestador.Endereco.CodigoMunicipio.toInt();
        });
        lido("rpsSemSerie", [](TNFSe& x) {
            x.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
            x.IdentificacaoRps.Serie.clear();
        });
        lido("tomadorSemContato", [](TNFSe& x) {
            x.Tomador.Contato.Telefone.clear();
            x.Tomador.Endereco.TipoLogradouro.clear();
        });
        // Assigned in both cases: without a valid cancellation date-time the flag becomes false,
        // whatever it held before. The date has to be read first.
        lido("cancelamentoDatado",
             [](TNFSe& x) { x.NfseCancelamento.Sucesso = x.NfseCancelamento.DataHora.isValid(); });
        h.tabela<TStatusNFSe>("situacao", cl::codigos::situacao)
            .tabela<TStatusRPS>("situacaoRps", cl::codigos::situacaoRps);
        // Compares two cities, so the taker's and the provider's addresses must already be read
        // when this hook runs.
        h.lido("tipoPessoa", [](const Contexto& c, No pai, const Campo& campo) {
            TNFSe& x = c.nota;
            // Anything other than "1" is a natural person. For "1", a blank city counts as the
            // provider's own: no city gives tpPJdoMunicipio, and taker city 100 against provider
            // city 200 gives tpPJforaMunicipio.
            const QString cidade = x.Tomador.Endereco.CodigoMunicipio.trimmed();
            const bool doMunicipio = cidade.isEmpty() || cidade == x.Prestador.Endereco.CodigoMunicipio;
            x.Tomador.IdentificacaoTomador.Tipo = la::texto(pai, campo) != QLatin1String("1")
                                                      ? TTipoPessoa::tpPF
                                                  : doMunicipio ? TTipoPessoa::tpPJdoMunicipio
                                                                : TTipoPessoa::tpPJforaMunicipio;
        });
        // Read only: the writing half returns no node, so nothing of this group goes into a
        // request.
        h.grupo(
            "informacoes", [](const Contexto&, const QString&) { return std::unique_ptr<TRUVeXmlNode>(); },
            [](const Contexto& c, No no) {
                // Without the element, the note's complementary information stays as it was.
                if (!no)
                    return;
                QString t;
                // Each piece brings its break in front, and the trim below drops the first: "A"
                // and "B" give "\r\nA\r\nB", then "A\r\nB", before the breaks are converted.
                for (No i : talvex::dfe::filhosQualquerNs(no, cl::Nfse::Informacao.tagTexto()))
                    t += QStringLiteral("\r\n") + talvex::dfe::textoDe(i);
                c.nota.InformacoesComplementares = leiaute::semQuebras(c, t.trimmed());
            });
        return h;
    }();
    return g;
}

bool TNFSeW_ISSLencois::GerarXml() {
    TNFSe& x = *NFSe;
    // The digits of the number followed by the series: number "12" and series "A" give "12A". It
    // is stored in the note itself, so it remains there after the XML is made.
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    leiaute::gerar(*this, cl::leiautes::rps, x, GanchosISSLencois::todos());
    // Set after the layout has run, since the root element exists only from then on.
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().XmlRps.xmlns);
    return true;
}

// --- the readers -------------------------------------------------------------------------------------------

bool TNFSeR_ISSLencois::LerXml() {
    // The kind by the elements: a note whose text names "PASNF" stays a note.
    return LerPeloTipo(
        [](No raiz) { return la::filho(raiz, cl::Grupo::PASNF.tag) ? TtpXML::txmlRPS : TtpXML::txmlNFSe; },
        [this](No raiz) { return tpXML == TtpXML::txmlRPS ? LerXmlRps(raiz) : LerXmlNfse(raiz); });
}

// Uses the same field table and hooks as GerarXml, so a field changed in the table changes for
// writing and reading together.
bool TNFSeR_ISSLencois::LerXmlRps(No ANode) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, ANode, cl::leiautes::rps, x, GanchosISSLencois::todos());
    return true;
}

bool TNFSeR_ISSLencois::LerXmlNfse(No ANode) {
    TNFSe& x = *NFSe;
    // Cleared before the layout runs, so that nothing the note object held earlier survives when
    // the XML has no such element.
    x.NfseSubstituida.clear();
    x.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    x.RpsSubstituido.Numero.clear();
    x.RpsSubstituido.Serie.clear();
    x.RpsSubstituido.Tipo = TTipoRPS::trRPS;
    leiaute::ler(*this, ANode, cl::leiautes::nfse, x, GanchosISSLencois::todos());
    // From here on the values depend on what the layout has read; moved above it, they would use
    // the old date, description and amounts.
    x.Competencia = x.DataEmissao;
    LerItensDiscriminacao(x.Servico.Discriminacao);
    TValores& v = x.Servico.Valores;
    // The federal total comes first because the net value below subtracts it. With services 1000,
    // federal withholdings 50, ISS withheld 20 and an unconditional discount of 10, the net is 920
    // and the note's total 990: withholdings lower only the net, discounts lower both.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    x.NomeArq = x.Numero + QStringLiteral("-nfse.xml");
    LerCampoLink();
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceISSLencois::Credenciais(const char* AElemento) {
    // Element text, so that no character of the password changes the request; what is kept masks it.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    // When the settings are of another type the pointer stays null, and both elements are built
    // from empty text instead of reading through it.
    const TEmitenteConfNFSe* e = c ? &c->Geral().Emitente : nullptr;
    // The registration is trimmed but the password is not, since a blank may belong to it.
    return ElementoDeTexto(QString::fromLatin1(AElemento), e ? e->InscMun.trimmed() : QString()) +
           ElementoDeTexto(QStringLiteral("apl2:validacao"), e ? e->WSSenha : QString());
}

QString TRUVeNFSeXWebserviceISSLencois::GerarNFSe(const QString&, const QString& AMSG) {
    // The header argument is not used. The registration's element is "apl2:inscricaoMunicipal"
    // here and "apl2:inscricao" in the cancellation, which is why Credenciais takes the name.
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmGerar), Credenciais("apl2:inscricaoMunicipal"), AMSG);
}

QString TRUVeNFSeXWebserviceISSLencois::Cancelar(const QString&, const QString& AMSG) {
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmCancelarNFSe), Credenciais("apl2:inscricao"), AMSG);
}

namespace providers {

void TRUVeNFSeProviderISSLencois::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    // These are the two settings Credenciais puts into the request, checked on top of what the
    // base class requires; the second is checked whatever the first one gives.
    ExigirDoEmitente(R, e.InscMun, "InscMun", QStringLiteral("a inscrição municipal da empresa"));
    ExigirDoEmitente(R, e.WSSenha, "WSSenha", QStringLiteral("a senha do web service"));
}

void TRUVeNFSeProviderISSLencois::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The RPS is the whole request: its XML goes on unchanged, with no batch element around it.
    R.ArquivoEnvio = P.Xml;
}

namespace {
namespace respLc = campos::isslencois::respostas;
} // namespace

void TRUVeNFSeProviderISSLencois::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    respostaPropria::Ganchos g;
    // What the stored note gives: its batch, its dates.
    g.guardada = [](TNFSeWebserviceResponse& R, TNotaFiscal& n, No) {
        const TNFSe& x = n.NFSe();
        R.NumeroLote = x.NumeroLote;
        R.Data = x.DataEmissao;
        R.DataCanc = x.NfseCancelamento.DataHora;
    };
    LerRespostaPropria(R, respLc::emite, g);
}

void TRUVeNFSeProviderISSLencois::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    // Returns nothing, so "return erro(...)" records the error and leaves in one step. Only the
    // first missing field is reported, and ArquivoEnvio is not written in that case.
    const auto erro = [&R](const char* codigo, const QString& texto) {
        AdicionarErro(R, QString::fromLatin1(codigo), texto);
    };
    if (c.NumeroNFSe.trimmed().isEmpty())
        return erro("X108", QStringLiteral("Número da NFSe não informado."));
    if (c.NumeroRps == 0)
        return erro("X102", QStringLiteral("Número do RPS/DPS não informado. - PAS"));
    if (!c.DataEmissaoNFSe.isValid())
        return erro("X122", QStringLiteral("Data Emissão da NFSe não informada."));
    if (c.MotCancelamento.trimmed().isEmpty())
        return erro("X110", QStringLiteral("Motivo do Cancelamento não informado."));
    if (c.CodCancelamento.trimmed().isEmpty())
        return erro("X109", QStringLiteral("Código de Cancelamento não informado."));
    if (c.CodVerificacao.trimmed().isEmpty())
        return erro("X117", QStringLiteral("Código de Verificação/Validação não informado."));
    // A text as the writer puts a field's: trimmed, without accents nor doubled blanks.
    pedido::Ganchos g;
    g.conversao("texto", [](const pedido::Fonte&, const QString& t) {
         return TratarConteudoTexto(true, t.trimmed(), true, true, QStringLiteral(";"));
     }).valor("dataEmissao", [](const pedido::Fonte& f) {
        // The time of day is dropped. An invalid date would format as empty text, but the check
        // above has already turned it away.
        const QDateTime& d = f.resposta<TNFSeCancelaNFSeResponse>().InfCancelamento().DataEmissaoNFSe;
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    });
    pedido::Moldura m;
    // The root's namespace comes from the configured cancellation message, so it is changed there
    // and not here.
    m.raiz = pedido::espacoDeNomes(ConfigMsgDados.CancelarNFSe.xmlns);
    // The source carries the response as well as the provider, which is how the "dataEmissao" hook
    // gets at the cancellation's data.
    R.ArquivoEnvio = pedido::escrever(cl::pedidos::cancelamento, pedido::Fonte(R, *this), g, m);
}

} // namespace providers

} // namespace talvex::nfse
