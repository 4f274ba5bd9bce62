#include "fiscal/nfse/providers/abrasf1/nfse_provider_speedgov.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/campos_speedgov.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

// The city's groups, described once for writer and reader.
using T = TRUVeTipoCampo;
namespace la = talvex::nfse::leitura_abrasf;

using namespace campos::speedgov;

// "2024-03-05T10:20:30-03:00": the wall-clock time with the offset of the issuer's state at that moment.
QString dhEmiSpeedGov(const QDateTime& d, const QString& uf) {
    if (!d.isValid())
        return QString();
    const QDateTime local(d.date(), d.time());
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + RUVeDFeUtil::TimeZoneOffsetUF(uf, local);
}

// "DhEmi" as the city writes it; the digits of the milliseconds when given, the offset ignored.
QDateTime lerDhEmiSpeedGov(const QString& t) {
    const auto n = [&](int de, int ate) { return t.mid(de - 1, ate - de + 1).toInt(); };
    const QDate data(n(1, 4), n(6, 7), n(9, 10));
    if (!data.isValid())
        return QDateTime();
    const int ms = t.size() > 20 && t.at(19) == QLatin1Char('.') ? n(21, 23) : 0;
    return QDateTime(data, QTime(n(12, 13), n(15, 16), n(18, 19), ms));
}

// The names of the city's layouts: the codes of the national tables, the writer's environment, the
// issue instant with the offset of the issuer's state, the IBS's total, the service's item and CNAE codes.
const leiaute::Ganchos& ganchosSpeedGov() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        g.codigoEscrito("tpEmit", &tpEmitToStr)
            .codigoEscrito("tribISSQN", &tribISSQNToStr)
            .codigoEscrito("tpRetISSQN", &tpRetISSQNToStr)
            .codigoEscrito("optanteSN", &OptanteSNToStr)
            .codigoEscrito("regimeApuracaoSN", &RegimeApuracaoSNToStr)
            .codigoEscrito("finNFSe", &finNFSeToStr)
            .codigoEscrito("indFinal", &indFinalToStr)
            .codigoEscrito("tpOper", &tpOperGovNFSeToStr)
            .codigoEscrito("tpEnteGov", &tpEnteGovToStr)
            .codigoEscrito("indDest", &indDestToStr)
            .codigoEscrito("cst", &CSTIBSCBSToStr);
        g.escritoTexto("ambiente", [](const leiaute::Contexto& c) {
             return c.escritor->Ambiente == TRUVeTipoAmbiente::taProducao ? QStringLiteral("1")
                                                                          : QStringLiteral("2");
         }).escritoTexto("emissao", [](const leiaute::Contexto& c) {
            return dhEmiSpeedGov(c.nota.DataEmissao, c.nota.Prestador.Endereco.UF);
        });
        g.escritoTexto("itemServico", [](const leiaute::Contexto& c) {
             return TNFSeWClass::AjustarCodigoItemServico(c.nota.Servico.ItemListaServico,
                                                          c.escritor->FormatoItemListaServico);
         }).escritoTexto("cnae", [](const leiaute::Contexto& c) {
            return SomenteDigitos(c.nota.Servico.CodigoCnae);
        });
        g.escritoValor("totalIbs", [](const leiaute::Contexto& c) {
            const Tvalorestrib& v = c.nota.IBSCBS.valores;
            return QVariant::fromValue(v.ValorIbsEstadual + v.ValorIbsMunicipal);
        });
        return g;
    }();
    return ganchos;
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

TNFSeW_ABRASFv1::No TNFSeW_SpeedGov::GerarInfRps() {
    No inf = TNFSeW_ABRASFv1::GerarInfRps();
    const TNFSe& n = *NFSe;
    if (!n.cLocEmi.trimmed().isEmpty())
        inf->AppendChild(GerarDadosDPS());
    if (No d = GerarDestinatarioSpeedGov())
        inf->AppendChild(std::move(d));
    if (!n.IBSCBS.cIndOp.trimmed().isEmpty())
        inf->AppendChild(GerarControleIBSCBS());
    if (!n.infNFSe.IBSCBS.xLocalidadeIncid.trimmed().isEmpty() || n.infNFSe.IBSCBS.cLocalidadeIncid > 0)
        inf->AppendChild(GerarIBSCBSSpeedGov());
    if (n.Competencia.isValid() && n.Competencia.date().year() > 1900)
        if (auto c = talvex::dfe::escreverCampo(*this, kDataCompetenciaSpeedGov, n.Competencia, 0))
            inf->AppendChild(std::move(c));
    return inf;
}

TNFSeW_ABRASFv1::No TNFSeW_SpeedGov::GerarDadosDPS() {
    return leiaute::escrever(*this, leiautes::DadosDPS, *NFSe, ganchosSpeedGov());
}

TNFSeW_ABRASFv1::No TNFSeW_SpeedGov::GerarDestinatarioSpeedGov() {
    if (NFSe->IBSCBS.dest.xNome.trimmed().isEmpty())
        return nullptr;
    return leiaute::escrever(*this, leiautes::Destinatario, *NFSe, ganchosSpeedGov());
}

TNFSeW_ABRASFv1::No TNFSeW_SpeedGov::GerarControleIBSCBS() {
    return leiaute::escrever(*this, leiautes::ControleIBSCBS, *NFSe, ganchosSpeedGov());
}

TNFSeW_ABRASFv1::No TNFSeW_SpeedGov::GerarIBSCBSSpeedGov() {
    return leiaute::escrever(*this, leiautes::IBSCBS, *NFSe, ganchosSpeedGov());
}

TNFSeW_ABRASFv1::No TNFSeW_SpeedGov::GerarServico() {
    // The family's groups inside it are this writer's.
    leiaute::Ganchos g = ganchosSpeedGov();
    g.grupo("valores", [this](const leiaute::Contexto&, const QString&) { return GerarValores(); }, {})
        .grupo("municipioServico",
               [this](const leiaute::Contexto&, const QString&) { return GerarCodigoMunicipioServico(); },
               {});
    return leiaute::escrever(*this, leiautes::Servico, *NFSe, g);
}

TNFSeW_ABRASFv1::No TNFSeW_SpeedGov::GerarValores() {
    No valores = TNFSeW_ABRASFv1::GerarValores();
    const TValores& v = NFSe->Servico.Valores;
    const Tvalorestrib& t = NFSe->IBSCBS.valores;
    const auto anexar = [&](const Campo& c, const auto& x) {
        if (auto e = talvex::dfe::escreverCampo(*this, c, talvex::dfe::comoVariante(x), 0))
            valores->AppendChild(std::move(e));
    };
    if (v.CSTPis != RUVeNFSeXConversao::TCSTPis::cstPisVazio || v.AliquotaPis > 0 || v.AliquotaCofins > 0) {
        anexar(sg_pis::CSTPisCofins, QString::number(int(v.CSTPis)));
        const DecimalExato base = v.BaseCalculoPisCofins > 0 && v.BaseCalculoPisCofins != v.BaseCalculo
                                      ? v.BaseCalculoPisCofins
                                      : v.BaseCalculo;
        anexar(sg_pis::BaseCalculoPisCofins, base);
        anexar(sg_pis::TipoRetencaoPisCofins, int(v.tpRetPisCofins));
        anexar(sg_pis::AliqPis, v.AliquotaPis);
        anexar(sg_pis::AliqCofins, v.AliquotaCofins);
    }
    anexar(sg_pis::PTotTribFed, t.ValorCbs);
    anexar(sg_pis::PTotTribEst, t.ValorIbsEstadual);
    anexar(sg_pis::PTotTribMun, t.ValorIbsMunicipal);
    return valores;
}

// The IBS/CBS values of the INI form, in the city's order.
namespace {
struct ValorIniSpeedGov {
    const char* chave;
    DecimalExato Tvalorestrib::*campo;
};
constexpr ValorIniSpeedGov kValoresIniSpeedGov[] = {
    {"IbsMunicipal", &Tvalorestrib::IbsMunicipal},
    {"ValorIbsMunicipal", &Tvalorestrib::ValorIbsMunicipal},
    {"IbsEstadual", &Tvalorestrib::IbsEstadual},
    {"ValorIbsEstadual", &Tvalorestrib::ValorIbsEstadual},
    {"Cbs", &Tvalorestrib::Cbs},
    {"ValorCbs", &Tvalorestrib::ValorCbs},
};
// A decimal of the INI form, with a point or a comma, whatever the machine's locale; 0 when not a number.
double decimalIniSpeedGov(const QString& t) {
    bool ok = false;
    const double v = QString(t).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}
} // namespace

QString TNFSeW_SpeedGov::GerarIni() {
    TMemIniFile ini;
    ini.SetStrings(TNFSeW_ABRASFv1::GerarIni().split(QLatin1Char('\n')));
    TNFSeW_SpeedGov::GerarIniIdentificacaoNFSe(ini);
    TNFSeW_SpeedGov::GerarIniValores(ini);
    const Tvalorestrib& v = NFSe->IBSCBS.valores;
    bool algum = false;
    for (const ValorIniSpeedGov& k : kValoresIniSpeedGov)
        algum = algum || v.*k.campo > 0;
    if (algum)
        for (const ValorIniSpeedGov& k : kValoresIniSpeedGov)
            ini.WriteString(QStringLiteral("IBSCBSValores"), QString::fromLatin1(k.chave),
                            QString::number(v.*k.campo, 'f', 2));
    return ini.GetStrings().join(QLatin1Char('\n'));
}

// The city's keys only: the family's sections come from the INI writer (GerarIni).
void TNFSeW_SpeedGov::GerarIniIdentificacaoNFSe(TCustomIniFile& ini) {
    ini.WriteString(QStringLiteral("IdentificacaoNFSe"), QStringLiteral("cLocEmi"), NFSe->cLocEmi);
    ini.WriteString(QStringLiteral("IdentificacaoNFSe"), QStringLiteral("verAplic"), NFSe->verAplic);
}

void TNFSeW_SpeedGov::GerarIniValores(TCustomIniFile& ini) {
    ini.WriteString(QStringLiteral("Valores"), QStringLiteral("tribISSQN"),
                    tribISSQNToStr(NFSe->Servico.Valores.tribMun.tribISSQN));
}

// --- reader ------------------------------------------------------------------------------------------------

template <class E, class F> void TNFSeR_SpeedGov::codigo(No g, const Campo& c, F conversor, E& destino) {
    codigoAnotado(la::texto(g, c), c.tag, conversor, destino);
}

bool TNFSeR_SpeedGov::LerXmlRps(No ANode) {
    const bool r = TNFSeR_ABRASFv1::LerXmlRps(ANode);
    LerGrupos(la::filho(ANode, campos::abrasf1::InfRps::grupo));
    return r;
}

bool TNFSeR_SpeedGov::LerIni() {
    const bool r = TNFSeR_ABRASFv1::LerIni();
    TMemIniFile ini;
    ini.SetStrings(TextoIniDeEntrada().split(QLatin1Char('\n')));
    TNFSe& n = *NFSe;
    const QString id = QStringLiteral("IdentificacaoNFSe");
    n.cLocEmi = ini.ReadString(id, QStringLiteral("cLocEmi"), QString()).trimmed();
    n.verAplic = ini.ReadString(id, QStringLiteral("verAplic"), QString()).trimmed();
    const QString val = QStringLiteral("Valores");
    if (ini.SectionExists(val)) {
        TValores& v = n.Servico.Valores;
        const auto codigoIni = [&](const char* chave, auto conversor, auto& destino) {
            const QString t = ini.ReadString(val, QString::fromLatin1(chave), QString()).trimmed();
            if (t.isEmpty())
                return;
            bool ok = false;
            const auto c = conversor(ok, t);
            if (!ok)
                throw ERUVeNFSeException(
                    QStringLiteral("[Valores] %1: código \"%2\" desconhecido.").arg(QLatin1String(chave), t));
            destino = c;
        };
        v.BaseCalculoPisCofins =
            decimalIniSpeedGov(ini.ReadString(val, QStringLiteral("BaseCalculoPisCofins"), QString()));
        codigoIni(
            "CSTPis", [](bool& ok, const QString& t) { return StrToCSTPis(ok, t); }, v.CSTPis);
        codigoIni(
            "tpRetPisCofins", [](bool& ok, const QString& t) { return StrTotpRetPisCofins(ok, t); },
            v.tpRetPisCofins);
        codigoIni(
            "tribISSQN", [](bool& ok, const QString& t) { return StrTotribISSQN(ok, t); },
            v.tribMun.tribISSQN);
    }
    const QString ibs = QStringLiteral("IBSCBSValores");
    if (ini.SectionExists(ibs))
        for (const ValorIniSpeedGov& k : kValoresIniSpeedGov)
            n.IBSCBS.valores.*k.campo =
                decimalIniSpeedGov(ini.ReadString(ibs, QString::fromLatin1(k.chave), QString()));
    return r;
}

void TNFSeR_SpeedGov::LerInfNfse(No ANode) {
    TNFSeR_ABRASFv1::LerInfNfse(ANode);
    LerGrupos(la::filho(ANode, campos::abrasf1::InfNfse::grupo));
}

void TNFSeR_SpeedGov::LerGrupos(No inf) {
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    // A converter of the (ok, text) kind as one that raises.
    const auto comOk = [](auto f) {
        return [f](const QString& t) {
            bool ok = false;
            auto v = f(ok, t);
            if (!ok)
                throw std::invalid_argument("código");
            return v;
        };
    };
    if (const No g = la::filho(inf, sg_dps::nome)) {
        TValores& v = n.Servico.Valores;
        codigo(g, sg_dps::TpEmit, comOk(&StrTotpEmit), n.tpEmit);
        const QString dh = la::texto(g, sg_dps::DhEmi);
        if (!dh.isEmpty())
            n.DataEmissaoRps = lerDhEmiSpeedGov(dh);
        n.verAplic = la::texto(g, sg_dps::VerAplic);
        n.cLocEmi = la::texto(g, sg_dps::CLocEmi);
        n.Servico.CodigoMunicipio = la::texto(g, sg_dps::CLocPrestacao);
        n.Servico.CodigoServicoNacional = la::texto(g, sg_dps::CTribNac);
        codigo(g, sg_dps::TribIssqn, comOk(&StrTotribISSQN), v.tribMun.tribISSQN);
        codigo(g, sg_dps::TpRetIssqn, comOk(&StrTotpRetISSQN), v.tribMun.tpRetISSQN);
        codigo(g, sg_dps::OpSimpNac, comOk(&StrToOptanteSN), n.OptanteSN);
        IRUVeNFSeXProvider& p = Provider();
        codigo(
            g, sg_dps::RegEspTrib,
            [&p](const QString& t) {
                bool ok = false;
                auto r = p.StrToRegimeEspecialTributacao(ok, t);
                if (!ok)
                    throw std::invalid_argument("código");
                return r;
            },
            n.RegimeEspecialTributacao);
        if (n.OptanteSN == TOptanteSN::osnOptanteMEEPP)
            codigo(g, sg_dps::RegApTribSN, comOk(&StrToRegimeApuracaoSN), n.RegimeApuracaoSN);
        const QString serie = la::texto(g, sg_dps::Serie);
        if (!serie.isEmpty())
            n.IdentificacaoRps.Serie = serie;
        const QString numero = la::texto(g, sg_dps::NDPS);
        if (!numero.isEmpty())
            n.IdentificacaoRps.Numero = numero;
        if (!la::texto(g, sg_dps::DCompet).isEmpty()) {
            const QDateTime c = la::instante(g, sg_dps::DCompet);
            if (c.isValid())
                n.Competencia = QDateTime(c.date(), QTime(0, 0));
        }
    }
    if (const No g = la::filho(inf, sg_dest::nome)) {
        TDadosdaPessoa& d = n.IBSCBS.dest;
        d.CNPJCPF = la::texto(g, sg_dest::CnpjCpf);
        d.xNome = la::texto(g, sg_dest::Nome);
        d.ender.xLgr = la::texto(g, sg_dest::Logradouro);
        d.ender.nro = la::texto(g, sg_dest::Numero);
        d.ender.xCpl = la::texto(g, sg_dest::Complemento);
        d.ender.xBairro = la::texto(g, sg_dest::Bairro);
        d.ender.DescricaoMunicipio = la::texto(g, sg_dest::Cidade);
        d.ender.UF = la::texto(g, sg_dest::UF);
        d.ender.endNac.CEP = la::texto(g, sg_dest::CEP);
        if (!la::texto(g, sg_dest::CodMunicipio).isEmpty())
            d.ender.endNac.cMun = la::inteiro(g, sg_dest::CodMunicipio.comTipo(T::tcInt, 7));
        if (!la::texto(g, sg_dest::CodPais).isEmpty())
            d.ender.endExt.cPais = la::inteiro(g, sg_dest::CodPais.comTipo(T::tcInt, 4));
        d.email = la::texto(g, sg_dest::Email);
        d.fone = la::texto(g, sg_dest::Telefone);
    }
    if (const No g = la::filho(inf, sg_controle::nome)) {
        TIBSCBSDPS& i = n.IBSCBS;
        codigo(g, sg_controle::FinNFSe, &StrTofinNFSe, i.finNFSe);
        codigo(g, sg_controle::IndFinal, &StrToindFinal, i.indFinal);
        codigo(g, sg_controle::TpOper, &StrTotpOperGovNFSe, i.tpOper);
        codigo(g, sg_controle::TpEnteGov, &StrTotpEnteGov, i.tpEnteGov);
        codigo(g, sg_controle::IndDest, &StrToindDest, i.indDest);
        codigo(g, sg_controle::CST, &StrToCSTIBSCBS, i.valores.trib.gIBSCBS.CST);
        i.cIndOp = la::texto(g, sg_controle::CIndOp);
        i.valores.trib.gIBSCBS.cClassTrib = la::texto(g, sg_controle::CClassTrib);
    }
    if (const No g = la::filho(inf, sg_ibscbs::nome)) {
        Tvalorestrib& v = n.IBSCBS.valores;
        TIBSCBSNfse& x = n.infNFSe.IBSCBS;
        namespace c = sg_ibscbs;
        const auto dec = [&](const Campo& campo, DecimalExato& destino) {
            if (!la::texto(g, campo).isEmpty())
                destino = la::decimal(g, campo);
        };
        dec(c::BaseCalculo, n.Servico.Valores.BaseCalculo);
        dec(c::IBSUFAliquota, v.IbsEstadual);
        dec(c::IBSMunAliquota, v.IbsMunicipal);
        dec(c::CBSAliquota, v.Cbs);
        dec(c::IBSUFValor, v.ValorIbsEstadual);
        dec(c::IBSMunValor, v.ValorIbsMunicipal);
        dec(c::CBSValor, v.ValorCbs);
        dec(c::IBSUFPercReducao, x.valores.uf.pRedAliqUF);
        dec(c::IBSMunPercReducao, x.valores.mun.pRedAliqMun);
        dec(c::CBSPercReducao, x.valores.fed.pRedAliqCBS);
        dec(c::IBSUFAliquotaEfetiva, x.valores.uf.pAliqEfetUF);
        dec(c::IBSMunAliquotaEfetiva, x.valores.mun.pAliqEfetMun);
        dec(c::CBSAliquotaEfetiva, x.valores.fed.pAliqEfetCBS);
        dec(c::ValorTotalComTributos, n.Servico.Valores.ValorTotalNotaFiscal);
        DecimalExato cod;
        dec(c::LocalidadeCod.comTipo(T::tcDe2, 7), cod);
        x.cLocalidadeIncid = int(cod);
        x.xLocalidadeIncid = la::texto(g, c::LocalidadeNome);
    }
}

// --- client ------------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;

namespace {
// A blank and an empty default namespace: the groups inside a message are in none.
const QString kSemNameSpaceSpeedGov = QStringLiteral(" xmlns=\"\"");
} // namespace

QString TRUVeNFSeProviderSpeedGov::Tipos() const {
    return QStringLiteral(" xmlns:tipos=\"") + EscaparTextoXml(FRaiz + QStringLiteral("/tipos_v1.xsd")) +
           QLatin1Char('"');
}

void TRUVeNFSeProviderSpeedGov::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = false;
    g.Particularidades.AtendeReformaTributaria = true;
    const TWebserviceInfo& w = g.Ambiente == TRUVeTipoAmbiente::taHomologacao
                                   ? ConfigWebServices.Homologacao()
                                   : ConfigWebServices.Producao();
    FRaiz = w.XMLNameSpace.trimmed();
    while (FRaiz.endsWith(QLatin1Char('/')))
        FRaiz.chop(1);
    TConfigMsgDados& m = ConfigMsgDados;
    m.GerarNSLoteRps = true;
    // Each message in the namespace of its schema under the city's root.
    v3::AplicarNameSpacesDasMensagens(*this, FRaiz, {}, QStringLiteral("_v1.xsd"));
    if (!FRaiz.isEmpty()) {
        m.DadosCabecalho =
            QStringLiteral("<cabecalho xmlns=\"") +
            EscaparTextoXml(FRaiz + QStringLiteral("/cabecalho_v1.xsd")) +
            QStringLiteral("\" versao=\"1\"><versaoDados xmlns=\"\">1</versaoDados></cabecalho>");
    }
    // The cancellation's signature stands inside "Pedido", beside what it signs, as the city's package has
    // it.
    m.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
    // The city's schemas predate the national and tax-reform groups this RPS carries.
    ConfigSchemas.Validar = false;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = false;
    a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
}

void TRUVeNFSeProviderSpeedGov::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    if (FRaiz.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("O namespace das mensagens da cidade não está configurado (chave ") +
                          ChaveCidade(TValorCidade::vcXMLNameSpace,
                                      ConfigGeral.Ambiente == TRUVeTipoAmbiente::taHomologacao) +
                          QStringLiteral(" da tabela de cidades); informe-o na configuração da cidade. Nada "
                                         "foi enviado."));
        return;
    }
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, AMetodo);
}

void TRUVeNFSeProviderSpeedGov::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    P.NameSpace2 = kSemNameSpaceSpeedGov;
    TRUVeNFSeProviderABRASFv1::GerarMsgDadosEmite(R, P);
}

namespace {
QString porProtocoloSpeedGov(const QString& tag, const TNFSeParamsResponse& P, const QString& bloco,
                             const QString& protocolo) {
    const QString& m = P.Prefixo;
    return QLatin1Char('<') + m + tag + P.NameSpace + QLatin1Char('>') + QLatin1Char('<') + m +
           QStringLiteral("Prestador") + P.NameSpace2 + QLatin1Char('>') + bloco + QStringLiteral("</") + m +
           QStringLiteral("Prestador>") + QLatin1Char('<') + m + QStringLiteral("Protocolo") + P.NameSpace2 +
           QLatin1Char('>') + EscaparTextoXml(protocolo) + QStringLiteral("</") + m +
           QStringLiteral("Protocolo>") + QStringLiteral("</") + m + tag + QLatin1Char('>');
}
} // namespace

QString TRUVeNFSeProviderSpeedGov::MensagemPorProtocolo(const QString& ATag, TNFSeParamsResponse& P,
                                                        const QString& AProtocolo) const {
    P.NameSpace += Tipos();
    P.NameSpace2 = kSemNameSpaceSpeedGov;
    return porProtocoloSpeedGov(ATag, P, BlocoEmitente(P.Prefixo2), AProtocolo);
}

void TRUVeNFSeProviderSpeedGov::GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& R,
                                                              TNFSeParamsResponse& P) {
    R.ArquivoEnvio = MensagemPorProtocolo(QStringLiteral("ConsultarSituacaoLoteRpsEnvio"), P, R.Protocolo);
}

void TRUVeNFSeProviderSpeedGov::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R,
                                                             TNFSeParamsResponse& P) {
    R.ArquivoEnvio = MensagemPorProtocolo(QStringLiteral("ConsultarLoteRpsEnvio"), P, R.Protocolo);
}

void TRUVeNFSeProviderSpeedGov::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                TNFSeParamsResponse& P) {
    P.NameSpace2 = kSemNameSpaceSpeedGov;
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    R.ArquivoEnvio = QLatin1Char('<') + m + P.TagEnvio + P.NameSpace + QLatin1Char('>') + QLatin1Char('<') +
                     m + QStringLiteral("IdentificacaoRps") + P.NameSpace2 + QLatin1Char('>') +
                     el(t, QStringLiteral("Numero"), EscaparTextoXml(R.NumeroRps)) +
                     el(t, QStringLiteral("Serie"), EscaparTextoXml(R.SerieRps)) +
                     el(t, QStringLiteral("Tipo"), EscaparTextoXml(R.TipoRps)) + QStringLiteral("</") + m +
                     QStringLiteral("IdentificacaoRps>") + QLatin1Char('<') + m +
                     QStringLiteral("Prestador") + P.NameSpace2 + QLatin1Char('>') + BlocoEmitente(t) +
                     QStringLiteral("</") + m + QStringLiteral("Prestador>") + QStringLiteral("</") + m +
                     P.TagEnvio + QLatin1Char('>');
}

void TRUVeNFSeProviderSpeedGov::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    R.Metodo = MetodoDaConsulta(i.tpConsulta);
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorPeriodo) {
        AdicionarErro(R, QStringLiteral("X001"), QStringLiteral("Serviço não implementado pelo Provedor."));
        return;
    }
    // A period needs both ends: without one the city would get the issuer alone.
    if (i.tpConsulta == TtpConsulta::tcPorPeriodo && (!positiva(i.DataInicial) || !positiva(i.DataFinal))) {
        AdicionarErro(R, QStringLiteral("X001"),
                      QStringLiteral("Consulta por período sem a %1: informe as datas inicial e final.")
                          .arg(positiva(i.DataInicial) ? QStringLiteral("data final (DataFinal)")
                                                       : QStringLiteral("data inicial (DataInicial)")));
        return;
    }
    const TDocElement& e = ConfigMsgDados.ConsultarNFSe;
    TNFSeParamsResponse p;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    p.NameSpace += Tipos();
    p.Prefixo.clear();
    p.Prefixo2.clear();
    p.NameSpace2 = kSemNameSpaceSpeedGov;
    p.TagEnvio = e.DocElemento;
    const QString numero = talvex::text::onlyDigits(i.NumeroIniNFSe);
    const auto grupo = [&](const QString& tag, const QString& corpo) {
        return QLatin1Char('<') + tag + p.NameSpace2 + QLatin1Char('>') + corpo + QStringLiteral("</") + tag +
               QLatin1Char('>');
    };
    if (!numero.isEmpty()) {
        QString sem = numero;
        while (sem.size() > 1 && sem.startsWith(QLatin1Char('0')))
            sem.remove(0, 1);
        p.Xml += grupo(QStringLiteral("NumeroNfse"), sem);
    }
    if (positiva(i.DataInicial) && positiva(i.DataFinal))
        p.Xml += grupo(QStringLiteral("PeriodoEmissao"),
                       el(QString(), QStringLiteral("DataInicial"),
                          i.DataInicial.toString(QStringLiteral("yyyy-MM-dd"))) +
                           el(QString(), QStringLiteral("DataFinal"),
                              i.DataFinal.toString(QStringLiteral("yyyy-MM-dd"))));
    if (!i.CNPJTomador.isEmpty())
        p.Xml += grupo(QStringLiteral("Tomador"),
                       el(QString(), QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(i.CNPJTomador, QString())) +
                           MontarTagInscricaoMunicipal(i.IMTomador, QString()));
    if (!i.CNPJInter.isEmpty())
        p.Xml +=
            grupo(QStringLiteral("IntermediarioServico"),
                  (i.RazaoInter.isEmpty()
                       ? QString()
                       : el(QString(), QStringLiteral("RazaoSocial"), EscaparTextoXml(i.RazaoInter))) +
                      el(QString(), QStringLiteral("CpfCnpj"), MontarTagCpfCnpj(i.CNPJInter, QString())) +
                      MontarTagInscricaoMunicipal(i.IMInter, QString()));
    GerarMsgDadosConsultaNFSe(R, p);
}

void TRUVeNFSeProviderSpeedGov::GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& R,
                                                          TNFSeParamsResponse& P) {
    R.ArquivoEnvio = QLatin1Char('<') + P.TagEnvio + P.NameSpace + QLatin1Char('>') +
                     QStringLiteral("<Prestador") + P.NameSpace2 + QLatin1Char('>') +
                     BlocoEmitente(QString()) + QStringLiteral("</Prestador>") + P.Xml +
                     QStringLiteral("</") + P.TagEnvio + QLatin1Char('>');
}

void TRUVeNFSeProviderSpeedGov::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                         TNFSeParamsResponse& P) {
    P.NameSpace2 = kSemNameSpaceSpeedGov;
    const TInfCancelamento& i = R.InfCancelamento();
    const QString& t = P.Prefixo2;
    const QString id = el(t, QStringLiteral("Numero"), EscaparTextoXml(i.NumeroNFSe)) + BlocoEmitente(t) +
                       el(t, QStringLiteral("CodigoMunicipio"), EscaparTextoXml(ConfigGeral.CodIBGE));
    if (!P.Motivo.isEmpty())
        P.Motivo = el(t, QStringLiteral("MotivoCancelamento"), EscaparTextoXml(P.Motivo));
    R.ArquivoEnvio = abrasf::PedidoCancelamentoEscrito(P, {.identificacao = id,
                                                           .codigo = i.CodCancelamento,
                                                           .atributos = P.IdAttr,
                                                           .prefixoPedido = P.Prefixo,
                                                           .atributosPedido = P.NameSpace2});
}

} // namespace providers

} // namespace talvex::nfse
