#include "fiscal/nfse/nfse_r_abrasf2.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/nfse/campos_abrasf2_construcao.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_intermediario.h"
#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_abrasf2_prestador.h"
#include "fiscal/nfse/campos_abrasf2_rps.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/campos_abrasf2_valores.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;

namespace talvex::nfse {

namespace ra2 = campos::abrasf2;

namespace leitura_abrasf2 {

using No = const TRUVeXmlNode*;

No no2(No pai, const char* nome) {
    return pai ? talvex::dfe::filhoQualquerNs(pai, QString::fromUtf8(nome)) : nullptr;
}

QString texto2(No pai, const Campo& c) {
    const No n = no2(pai, c.tag);
    return n ? talvex::dfe::textoDe(n) : QString();
}

QString texto2(No pai, const char* nome) {
    const No n = no2(pai, nome);
    return n ? talvex::dfe::textoDe(n) : QString();
}

double decimal2(No pai, const Campo& c) {
    return talvex::dfe::decimalDe(texto2(pai, c), c.tagTexto());
}

int inteiro2(No pai, const Campo& c) {
    const QString t = texto2(pai, c);
    return t.isEmpty() ? 0 : int(talvex::dfe::inteiroDe(t, c.tagTexto()));
}

QDateTime instante2(No pai, const Campo& c) {
    const QString t = texto2(pai, c);
    return t.isEmpty() ? QDateTime() : talvex::dfe::instanteDe(t, c.tagTexto());
}

QDateTime dia2(No pai, const Campo& c) {
    const QDateTime d = instante2(pai, c);
    return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
}

QString semAmp2(QString s) {
    return s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The CPF, else the CNPJ, of a CpfCnpj child; a Cnpj directly under the group first when asked.
QString documento2(No grupo, bool cnpjDireto) {
    QString d = cnpjDireto ? texto2(grupo, "Cnpj") : QString();
    const No cc = no2(grupo, "CpfCnpj");
    if (d.isEmpty())
        d = texto2(cc, "Cpf");
    if (d.isEmpty())
        d = texto2(cc, "Cnpj");
    return d;
}

} // namespace leitura_abrasf2

using namespace leitura_abrasf2;

QString TNFSeR_ABRASFv2::SemQuebras(const QString& texto) const {
    if (FpQuebradeLinha.isEmpty())
        return texto;
    return QString(texto).replace(FpQuebradeLinha, QStringLiteral("\r\n"));
}

void TNFSeR_ABRASFv2::AtribuirIssRetido(const QString& ACodigo) {
    if (ACodigo.isEmpty())
        return;
    bool ok = false;
    const TnfseSituacaoTributaria s = Provider().StrToSituacaoTributaria(ok, ACodigo);
    if (ok)
        NFSe->Servico.Valores.IssRetido = s;
    else
        anotar(QStringLiteral("IssRetido"), QStringLiteral("código desconhecido '%1'").arg(ACodigo));
}

bool TNFSeR_ABRASFv2::LerXml() {
    const No raiz = IniciarLeitura();
    const bool ok = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
    Document().Clear();
    return ok;
}

bool TNFSeR_ABRASFv2::LerXmlRps(No ANode) {
    NFSe->Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
    LerInfDeclaracaoPrestacaoServico(ANode);
    return true;
}

bool TNFSeR_ABRASFv2::LerXmlNfse(No ANode) {
    NFSe->Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
    const No nfse = no2(ANode, "Nfse");
    LerInfNfse(nfse ? nfse : ANode);
    LerNfseCancelamento(ANode);
    LerNfseSubstituicao(ANode);
    LerCampoLink();
    return true;
}

QDateTime TNFSeR_ABRASFv2::LerDataHoraCancelamento(No ANode) {
    return instante2(ANode, ra2::Confirmacao::DataHora);
}
QDateTime TNFSeR_ABRASFv2::LerDataHora(No ANode) {
    return instante2(ANode, ra2::Confirmacao::DataHora);
}
QDateTime TNFSeR_ABRASFv2::LerDataEmissao(No ANode) {
    return instante2(ANode, ra2::InfNfse::DataEmissao);
}
QDateTime TNFSeR_ABRASFv2::LerDataEmissaoRps(No ANode) {
    return instante2(ANode, ra2::Rps::DataEmissao);
}
QDateTime TNFSeR_ABRASFv2::LerCompetencia(No ANode) {
    return dia2(ANode, ra2::InfDeclaracaoPrestacaoServico::Competencia);
}
int TNFSeR_ABRASFv2::LerCodigoPaisServico(No ANode) {
    return inteiro2(ANode, ra2::Servico::CodigoPais);
}
int TNFSeR_ABRASFv2::LerCodigoPaisTomador(No ANode) {
    return inteiro2(ANode, ra2::Endereco::CodigoPais);
}

void TNFSeR_ABRASFv2::LerInfNfse(No ANode) {
    namespace i = ra2::InfNfse;
    const No inf = no2(ANode, "InfNfse");
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    const QString identificador = p.GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        n.infNFSe.ID = talvex::dfe::atributo(inf, identificador);
    n.Numero = texto2(inf, i::Numero);
    n.CodigoVerificacao = texto2(inf, i::CodigoVerificacao);
    n.DataEmissao = LerDataEmissao(inf);
    n.NfseSubstituida = texto2(inf, i::NfseSubstituida);
    n.OutrasInformacoes = SemQuebras(texto2(inf, i::OutrasInformacoes));
    n.InformacoesComplementares = SemQuebras(texto2(inf, i::InformacoesComplementares));
    n.Link = texto2(inf, i::UrlNfse);
    n.Competencia = LerCompetencia(inf);
    AtribuirIssRetido(texto2(inf, i::IssRetido));
    if (n.Link.isEmpty())
        n.Link = texto2(inf, i::LinkNota);
    n.Link = semAmp2(n.Link);
    LerValoresNfse(inf);
    n.DescricaoCodigoTributacaoMunicipio = texto2(inf, i::DescricaoCodigoTributacaoMunicipio);
    n.ValorCredito = decimal2(inf, i::ValorCredito);
    LerIdentificacaoRps(inf);
    LerServico(inf);
    LerTomadorServico(inf);
    LerPrestadorServico(inf);
    LerEnderecoPrestador(inf, QStringLiteral("EnderecoPrestadorServico"));
    LerOrgaoGerador(inf);
    No decl = no2(inf, "DeclaracaoPrestacaoServico");
    if (!decl)
        decl = no2(inf, "Rps");
    if (decl)
        LerInfDeclaracaoPrestacaoServico(decl);
    n.ChaveAcesso = texto2(inf, i::ChaveAcesso);
    if (n.ChaveAcesso.isEmpty())
        n.ChaveAcesso = n.infNFSe.ID;
    if (n.IdentificacaoRps.Numero.isEmpty())
        n.IdentificacaoRps.Numero = texto2(inf, i::NumeroRps);
}

void TNFSeR_ABRASFv2::LerValoresNfse(No ANode) {
    namespace vn = ra2::ValoresNfse;
    namespace v = ra2::Valores;
    const No g = no2(ANode, "ValoresNfse");
    if (!g)
        return;
    TValoresNfse& x = NFSe->ValoresNfse;
    TValores& s = NFSe->Servico.Valores;
    x.BaseCalculo = decimal2(g, vn::BaseCalculo);
    x.Aliquota = NormatizarAliquota(decimal2(g, vn::Aliquota));
    x.ValorIss = decimal2(g, vn::ValorIss);
    x.ValorLiquidoNfse = decimal2(g, vn::ValorLiquidoNfse);
    s.AliquotaIr = decimal2(g, v::AliquotaIr);
    s.AliquotaInss = decimal2(g, v::AliquotaInss);
    s.AliquotaPis = decimal2(g, v::AliquotaPis);
    s.AliquotaCofins = decimal2(g, v::AliquotaCofins);
    s.AliquotaCsll = decimal2(g, v::AliquotaCsll);
    s.AliquotaCpp = decimal2(g, v::AliquotaCpp);
    s.ValorIr = decimal2(g, v::ValorIr);
    s.ValorInss = decimal2(g, v::ValorInss);
    s.ValorPis = decimal2(g, v::ValorPis);
    s.ValorCofins = decimal2(g, v::ValorCofins);
    s.ValorCsll = decimal2(g, v::ValorCsll);
    s.ValorCpp = decimal2(g, v::ValorCpp);
    s.BaseCalculo = x.BaseCalculo;
    s.Aliquota = x.Aliquota;
    s.ValorIss = x.ValorIss;
    s.ValorLiquidoNfse = x.ValorLiquidoNfse;
    s.ValorServicos = x.ValorLiquidoNfse;
}

void TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(No ANode) {
    namespace d = ra2::InfDeclaracaoPrestacaoServico;
    No inf = no2(ANode, "InfDeclaracaoPrestacaoServico");
    if (!inf)
        inf = ANode;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    LerRps(inf);
    if (!n.Competencia.isValid())
        n.Competencia = LerCompetencia(inf);
    LerListaServicos(inf);
    LerServico(inf);
    if (const No pr = no2(inf, "Prestador"))
        LerIdentificacaoPrestador(pr);
    LerTomadorServico(inf);
    n.DataFatoGerador = dia2(inf, Campo{"#1", "DataFatoGerador", TRUVeTipoCampo::tcDat, 10, 10, 0, 1, ""});
    LerIntermediarioServico(inf);
    LerConstrucaoCivil(inf);
    bool ok = false;
    const QString regime = texto2(inf, d::RegimeEspecialTributacao.campo);
    if (!regime.isEmpty())
        n.RegimeEspecialTributacao = p.StrToRegimeEspecialTributacao(ok, regime);
    const QString natureza = texto2(inf, d::NaturezaOperacao.campo);
    n.NaturezaOperacao =
        natureza.isEmpty() ? TnfseNaturezaOperacao::noNenhum : StrToNaturezaOperacao(ok, natureza);
    n.OptanteSimplesNacional = p.StrToSimNao(ok, texto2(inf, d::OptanteSimplesNacional.campo));
    n.IncentivadorCultural = p.StrToSimNao(ok, texto2(inf, d::IncentivoFiscal.campo));
    n.DataPagamento = dia2(inf, d::DataPagamento.campo);
    const auto complementar = [&](QString& destino, const Campo& c) {
        if (!destino.isEmpty())
            return;
        QString t = texto2(inf, c);
        t.replace(QStringLiteral("&lt;br&gt;"), FpQuebradeLinha);
        destino = SemQuebras(t);
    };
    complementar(n.InformacoesComplementares, d::InformacoesComplementares.campo);
    complementar(n.OutrasInformacoes, d::OutrasInformacoes.campo);
}

void TNFSeR_ABRASFv2::LerRps(No ANode) {
    No rps = no2(ANode, "Rps");
    if (!rps)
        rps = ANode;
    TNFSe& n = *NFSe;
    LerIdentificacaoRps(rps);
    n.DataEmissaoRps = LerDataEmissaoRps(rps);
    const QString status = texto2(rps, ra2::Rps::Status.campo);
    if (!status.isEmpty()) {
        bool ok = false;
        n.StatusRps = Provider().StrToStatusRPS(ok, status);
        if (n.StatusRps == TStatusRPS::srCancelado)
            n.SituacaoNfse = TStatusNFSe::snCancelado;
    }
    LerRpsSubstituido(rps);
}

void TNFSeR_ABRASFv2::LerIdentificacaoRps(No ANode) {
    namespace i = ra2::IdentificacaoRps;
    const No g = no2(ANode, "IdentificacaoRps");
    if (!g)
        return;
    bool ok = false;
    NFSe->IdentificacaoRps.Numero = texto2(g, i::Numero.campo);
    NFSe->IdentificacaoRps.Serie = texto2(g, i::Serie.campo);
    NFSe->IdentificacaoRps.Tipo = Provider().StrToTipoRPS(ok, texto2(g, i::Tipo.campo));
}

void TNFSeR_ABRASFv2::LerRpsSubstituido(No ANode) {
    namespace s = ra2::RpsSubstituido;
    const No g = no2(ANode, "RpsSubstituido");
    if (!g)
        return;
    bool ok = false;
    NFSe->RpsSubstituido.Numero = texto2(g, s::Numero.campo);
    NFSe->RpsSubstituido.Serie = texto2(g, s::Serie.campo);
    NFSe->RpsSubstituido.Tipo = Provider().StrToTipoRPS(ok, texto2(g, s::Tipo.campo));
}

void TNFSeR_ABRASFv2::LerListaServicos(No ANode) {
    if (const No l = no2(ANode, "ListaServicos"))
        LerItemListaServicos(l);
}

void TNFSeR_ABRASFv2::LerItemListaServicos(No ANode) {
    namespace s = ra2::Servico;
    namespace v = ra2::Valores;
    TDadosServico& sv = NFSe->Servico;
    IRUVeNFSeXProvider& p = Provider();
    for (const No item : talvex::dfe::filhosQualquerNs(ANode, QStringLiteral("Servico"))) {
        TItemServicoCollectionItem* it = sv.ItemServico.New();
        it->Quantidade = 1;
        if (const No val = no2(item, "Valores")) {
            it->ValorUnitario = decimal2(val, v::ValorServicos.campo);
            it->ValorDeducoes = decimal2(val, v::ValorDeducoes.campo);
            it->ValorISS = decimal2(val, v::ValorIss.campo);
            it->Aliquota = NormatizarAliquota(decimal2(val, v::Aliquota.campo));
            it->BaseCalculo =
                decimal2(val, Campo{"#1", "BaseCalculo", TRUVeTipoCampo::tcDe2, 1, 15, 0, 1, ""});
            it->ValorTotal = it->Quantidade * it->ValorUnitario;
        }
        it->ItemListaServico = CompletarItemListaServico(texto2(item, s::ItemListaServico.campo));
        it->CodigoCnae = texto2(item, s::CodigoCnae.campo);
        it->Descricao = SemQuebras(texto2(item, s::Discriminacao));
        sv.CodigoTributacaoMunicipio = texto2(item, s::CodigoTributacaoMunicipio);
        sv.CodigoServicoNacional = texto2(item, s::CodigoServicoNacional.campo);
        sv.CodigoNBS = texto2(item, s::CodigoNbs.campo);
        sv.CodigoMunicipio = texto2(item, s::CodigoMunicipio);
        sv.CodigoPais = inteiro2(item, s::CodigoPais.campo);
        bool ok = false;
        const QString exig = texto2(item, s::ExigibilidadeISS.campo);
        if (!exig.isEmpty())
            sv.ExigibilidadeISS = p.StrToExigibilidadeISS(ok, exig);
        sv.MunicipioIncidencia = inteiro2(item, s::MunicipioIncidencia.campo);
        sv.NumeroProcesso = texto2(item, s::NumeroProcesso.campo);
        sv.InfAdicional = texto2(item, s::InfAdicional.campo);
        AtribuirIssRetido(texto2(item, s::IssRetido.campo));
        CalcularDerivados(false);
    }
}

void TNFSeR_ABRASFv2::LerServico(No ANode) {
    namespace s = ra2::Servico;
    No g = no2(ANode, "Servico");
    if (!g)
        return;
    if (const No interno = no2(g, "tcDadosServico"))
        g = interno;
    TDadosServico& sv = NFSe->Servico;
    IRUVeNFSeXProvider& p = Provider();
    LerValores(g);
    QString item = texto2(g, s::ItemListaServico.campo);
    if (item.isEmpty())
        item = SomenteDigitos(texto2(g, s::CodigoTributacaoMunicipio));
    bool ok = false;
    const QString resp = texto2(g, s::ResponsavelRetencao.campo);
    sv.ResponsavelRetencao =
        resp.isEmpty() ? TnfseResponsavelRetencao::rtNenhum : p.StrToResponsavelRetencao(ok, resp);
    sv.ItemListaServico = CompletarItemListaServico(item);
    sv.xItemListaServico = BuscarDescricaoServico(sv.ItemListaServico);
    sv.CodigoCnae = texto2(g, s::CodigoCnae.campo);
    sv.CodigoTributacaoMunicipio = texto2(g, s::CodigoTributacaoMunicipio);
    sv.CodigoServicoNacional = texto2(g, s::CodigoServicoNacional.campo);
    sv.CodigoNBS = texto2(g, s::CodigoNbs.campo);
    sv.Discriminacao = SemQuebras(texto2(g, s::Discriminacao));
    LerItensDiscriminacao(sv.Discriminacao);
    sv.CodigoMunicipio = texto2(g, s::CodigoMunicipio);
    if (sv.CodigoMunicipio.isEmpty())
        sv.CodigoMunicipio = texto2(g, "MunicipioPrestacaoServico");
    sv.MunicipioPrestacaoServico.clear();
    if (!sv.CodigoMunicipio.isEmpty()) {
        QString uf, nome;
        BuscarUFNomeMunicipio(sv.CodigoMunicipio.toInt(), uf, nome);
        sv.MunicipioPrestacaoServico = nome + QLatin1Char('/') + uf;
    }
    sv.CodigoPais = LerCodigoPaisServico(g);
    const QString exig = texto2(g, s::ExigibilidadeISS.campo);
    if (!exig.isEmpty())
        sv.ExigibilidadeISS = p.StrToExigibilidadeISS(ok, exig);
    sv.IdentifNaoExigibilidade = texto2(g, "IdentifNaoExigibilidade");
    sv.MunicipioIncidencia = inteiro2(g, s::MunicipioIncidencia.campo);
    sv.xMunicipioIncidencia.clear();
    if (sv.MunicipioIncidencia > 0) {
        QString uf, nome;
        BuscarUFNomeMunicipio(sv.MunicipioIncidencia, uf, nome);
        sv.xMunicipioIncidencia = nome + QLatin1Char('/') + uf;
    }
    sv.NumeroProcesso = texto2(g, s::NumeroProcesso.campo);
    if (sv.Valores.IssRetido == TnfseSituacaoTributaria::stNenhum)
        AtribuirIssRetido(texto2(g, s::IssRetido.campo));
    CalcularDerivados(true);
    NFSe->TipoRecolhimento = p.SituacaoTributariaDescricao(sv.Valores.IssRetido);
}

void TNFSeR_ABRASFv2::CalcularDerivados(bool comTaxaTurismo) {
    TValores& v = NFSe->Servico.Valores;
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) {
        v.ValorIssRetido = v.ValorIss;
        v.ValorIss = 0;
    } else {
        v.ValorIssRetido = 0;
    }
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll + v.ValorCpp;
    const double liquido = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                           v.DescontoIncondicionado - v.DescontoCondicionado;
    if (v.ValorLiquidoNfse == 0 || v.ValorLiquidoNfse > liquido)
        v.ValorLiquidoNfse = liquido;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado +
                             (comTaxaTurismo ? v.ValorTaxaTurismo : 0);
}

void TNFSeR_ABRASFv2::LerValores(No ANode) {
    namespace v = ra2::Valores;
    const No g = no2(ANode, "Valores");
    if (!g)
        return;
    TValores& x = NFSe->Servico.Valores;
    TValoresNfse& vn = NFSe->ValoresNfse;
    IRUVeNFSeXProvider& p = Provider();
    bool ok = false;
    const auto seZero = [&](double& destino, const Campo& c) {
        if (destino == 0)
            destino = decimal2(g, c);
    };
    const auto retido = [&](TnfseSimNao& destino, const Campo& c) {
        const QString t = texto2(g, c);
        if (!t.isEmpty())
            destino = p.StrToSimNao(ok, t);
    };
    x.ValorServicos = decimal2(g, v::ValorServicos.campo);
    if (x.ValorServicos == 0)
        x.ValorServicos = decimal2(g, ra2::ValoresNfse::ValorLiquidoNfse);
    x.ValorDeducoes = decimal2(g, v::ValorDeducoes.campo);
    seZero(x.AliquotaPis, v::AliquotaPis.campo);
    retido(x.RetidoPis, v::RetidoPis.campo);
    seZero(x.ValorPis, v::ValorPis.campo);
    seZero(x.AliquotaCofins, v::AliquotaCofins.campo);
    retido(x.RetidoCofins, v::RetidoCofins.campo);
    seZero(x.ValorCofins, v::ValorCofins.campo);
    seZero(x.AliquotaInss, v::AliquotaInss.campo);
    retido(x.RetidoInss, v::RetidoInss.campo);
    seZero(x.ValorInss, v::ValorInss.campo);
    seZero(x.AliquotaIr, v::AliquotaIr.campo);
    retido(x.RetidoIr, v::RetidoIr.campo);
    seZero(x.ValorIr, v::ValorIr.campo);
    seZero(x.AliquotaCsll, v::AliquotaCsll.campo);
    retido(x.RetidoCsll, v::RetidoCsll.campo);
    seZero(x.ValorCsll, v::ValorCsll.campo);
    seZero(x.ValorIss, v::ValorIss.campo);
    seZero(x.AliquotaCpp, v::AliquotaCpp.campo);
    retido(x.RetidoCpp, v::RetidoCpp.campo);
    seZero(x.ValorCpp, v::ValorCpp.campo);
    x.OutrasRetencoes = decimal2(g, v::OutrasRetencoes.campo);
    // The writer's name and the one some cities use.
    x.ValorTotalTributos = decimal2(g, v::ValTotTributos.campo);
    if (x.ValorTotalTributos == 0)
        x.ValorTotalTributos = decimal2(g, v::ValTotTributos.campo.comTag("ValorTotTributos"));
    if (vn.BaseCalculo == 0) {
        x.BaseCalculo = decimal2(g, ra2::ValoresNfse::BaseCalculo);
        vn.BaseCalculo = x.BaseCalculo;
    }
    if (vn.ValorIss == 0)
        vn.ValorIss = x.ValorIss;
    seZero(x.Aliquota, v::Aliquota.campo);
    x.Aliquota = NormatizarAliquota(x.Aliquota);
    if (vn.ValorLiquidoNfse == 0) {
        x.ValorLiquidoNfse = decimal2(g, ra2::ValoresNfse::ValorLiquidoNfse);
        vn.ValorLiquidoNfse = x.ValorLiquidoNfse;
    }
    x.DescontoCondicionado = decimal2(g, v::DescontoCondicionado.campo);
    x.DescontoIncondicionado = decimal2(g, v::DescontoIncondicionado.campo);
    if (x.IssRetido == TnfseSituacaoTributaria::stNenhum)
        AtribuirIssRetido(texto2(g, ra2::Servico::IssRetido.campo));
    seZero(x.ValorTaxaTurismo, v::ValorTTS.campo);
}

void TNFSeR_ABRASFv2::LerPrestadorServico(No ANode) {
    No g = no2(ANode, "PrestadorServico");
    if (!g)
        g = no2(ANode, "Prestador");
    if (!g)
        return;
    TDadosPrestador& x = NFSe->Prestador;
    LerIdentificacaoPrestador(g);
    x.RazaoSocial = semAmp2(texto2(g, ra2::Prestador::RazaoSocial.campo));
    x.NomeFantasia = texto2(g, "NomeFantasia");
    LerEnderecoPrestador(g, QStringLiteral("Endereco"));
    if (const No c = no2(g, "Contato")) {
        x.Contato.Telefone = texto2(c, ra2::Contato::Telefone.campo);
        x.Contato.Email = texto2(c, ra2::Contato::Email.campo);
    }
}

void TNFSeR_ABRASFv2::LerIdentificacaoPrestador(No ANode) {
    No g = no2(ANode, "IdentificacaoPrestador");
    if (!g)
        g = ANode;
    TDadosPrestador& x = NFSe->Prestador;
    x.IdentificacaoPrestador.CpfCnpj = documento2(g, true);
    x.IdentificacaoPrestador.InscricaoMunicipal = texto2(g, ra2::Prestador::InscricaoMunicipal.campo);
    if (x.RazaoSocial.isEmpty())
        x.RazaoSocial = semAmp2(texto2(g, ra2::Prestador::RazaoSocial.campo));
}

void TNFSeR_ABRASFv2::LerEnderecoPrestador(No ANode, const QString& aTag) {
    namespace e = ra2::Endereco;
    const No g = ANode ? talvex::dfe::filhoQualquerNs(ANode, aTag) : nullptr;
    if (!g)
        return;
    TEndereco& x = NFSe->Prestador.Endereco;
    x.Endereco = texto2(g, e::Endereco.campo);
    if (x.Endereco.isEmpty())
        x.Endereco = texto2(g, e::Logradouro.campo);
    x.Numero = texto2(g, e::Numero.campo);
    x.Complemento = texto2(g, e::Complemento.campo);
    x.Bairro = texto2(g, e::Bairro.campo);
    x.CodigoMunicipio = texto2(g, e::CodigoMunicipio.campo);
    x.UF = texto2(g, e::Uf.campo);
    x.CodigoPais = inteiro2(g, e::CodigoPais.campo);
    x.CEP = texto2(g, e::Cep);
    QString uf, nome;
    BuscarUFNomeMunicipio(x.CodigoMunicipio.toInt(), uf, nome);
    x.xMunicipio = nome;
    if (x.UF.isEmpty())
        x.UF = uf;
}

void TNFSeR_ABRASFv2::LerTomadorServico(No ANode) {
    No g = no2(ANode, "TomadorServico");
    if (!g)
        g = no2(ANode, "Tomador");
    if (!g)
        return;
    TDadosTomador& x = NFSe->Tomador;
    x.RazaoSocial = semAmp2(texto2(g, ra2::Tomador::RazaoSocial.campo));
    x.IdentificacaoTomador.Nif = texto2(g, ra2::Tomador::NifTomador.campo);
    LerIdentificacaoTomador(g);
    LerEnderecoTomador(g);
    LerContatoTomador(g);
}

void TNFSeR_ABRASFv2::LerIdentificacaoTomador(No ANode) {
    const No g = no2(ANode, "IdentificacaoTomador");
    if (!g)
        return;
    TDadosTomador& x = NFSe->Tomador;
    x.IdentificacaoTomador.CpfCnpj = documento2(g, false);
    x.IdentificacaoTomador.InscricaoMunicipal =
        texto2(g, ra2::IdentificacaoTomador::InscricaoMunicipal.campo);
    x.IdentificacaoTomador.InscricaoEstadual = texto2(g, ra2::IdentificacaoTomador::InscricaoEstadual.campo);
    if (x.RazaoSocial.isEmpty())
        x.RazaoSocial = semAmp2(texto2(g, ra2::Tomador::RazaoSocial.campo));
    LerEnderecoTomador(g);
    LerContatoTomador(g);
}

void TNFSeR_ABRASFv2::LerEnderecoTomador(No ANode) {
    namespace e = ra2::Endereco;
    TEndereco& x = NFSe->Tomador.Endereco;
    if (const No g = no2(ANode, "Endereco")) {
        x.Endereco = texto2(g, e::Endereco.campo);
        if (x.Endereco.isEmpty())
            x.Endereco = texto2(g, e::Logradouro.campo);
        x.Numero = texto2(g, e::Numero.campo);
        x.Complemento = texto2(g, e::Complemento.campo);
        x.Bairro = texto2(g, e::Bairro.campo);
        x.CodigoMunicipio = texto2(g, e::CodigoMunicipio.campo);
        x.UF = texto2(g, e::Uf.campo);
        x.CEP = texto2(g, e::Cep);
        QString uf, nome;
        BuscarUFNomeMunicipio(x.CodigoMunicipio.toInt(), uf, nome);
        x.xMunicipio = nome;
        x.CodigoPais = LerCodigoPaisTomador(g);
        if (x.UF.isEmpty())
            x.UF = uf;
    }
    if (const No g = no2(ANode, "EnderecoExterior")) {
        const QString rua = texto2(g, ra2::EnderecoExterior::EnderecoCompletoExterior.campo);
        if (!rua.isEmpty())
            x.Endereco = rua;
        x.CodigoPais = inteiro2(g, ra2::EnderecoExterior::CodigoPais.campo);
        if (x.CodigoPais > 0 && x.CodigoPais != 1058)
            x.UF = QStringLiteral("EX");
    }
}

void TNFSeR_ABRASFv2::LerContatoTomador(No ANode) {
    const No g = no2(ANode, "Contato");
    if (!g)
        return;
    NFSe->Tomador.Contato.Telefone = texto2(g, ra2::Contato::Telefone.campo);
    NFSe->Tomador.Contato.Email = texto2(g, ra2::Contato::Email.campo);
}

void TNFSeR_ABRASFv2::LerIntermediarioServico(No ANode) {
    const No g = no2(ANode, "Intermediario");
    if (!g)
        return;
    TDadosIntermediario& x = NFSe->Intermediario;
    if (const No id = no2(g, "IdentificacaoIntermediario")) {
        x.Identificacao.CpfCnpj = documento2(id, false);
        x.Identificacao.InscricaoMunicipal =
            texto2(id, ra2::IdentificacaoIntermediario::InscricaoMunicipal.campo);
    }
    x.RazaoSocial = texto2(g, ra2::Intermediario::RazaoSocial.campo);
    x.CodigoMunicipio = texto2(g, ra2::Intermediario::CodigoMunicipio.campo);
}

void TNFSeR_ABRASFv2::LerConstrucaoCivil(No ANode) {
    const No g = no2(ANode, "ConstrucaoCivil");
    if (!g)
        return;
    NFSe->ConstrucaoCivil.CodigoObra = texto2(g, ra2::ConstrucaoCivil::CodigoObra);
    NFSe->ConstrucaoCivil.Art = texto2(g, ra2::ConstrucaoCivil::Art);
}

void TNFSeR_ABRASFv2::LerOrgaoGerador(No ANode) {
    const No g = no2(ANode, "OrgaoGerador");
    if (!g)
        return;
    NFSe->OrgaoGerador.CodigoMunicipio = texto2(g, ra2::OrgaoGerador::CodigoMunicipio);
    NFSe->OrgaoGerador.Uf = texto2(g, ra2::OrgaoGerador::Uf);
}

void TNFSeR_ABRASFv2::LerNfseCancelamento(No ANode) {
    if (const No g = no2(ANode, "NfseCancelamento"))
        LerConfirmacao(g);
}

void TNFSeR_ABRASFv2::LerConfirmacao(No ANode) {
    const No conf = no2(ANode, "Confirmacao");
    if (!conf)
        return;
    TNFSe& n = *NFSe;
    TConfirmacaoCancelamento& c = n.NfseCancelamento;
    c.ID = talvex::dfe::atributo(conf, "Id");
    if (const No inf = no2(no2(conf, "Pedido"), "InfPedidoCancelamento")) {
        if (const No id = no2(inf, "IdentificacaoNfse")) {
            TIdentificacaoNfse& i = c.Pedido.IdentificacaoNfse;
            i.Numero = texto2(id, ra2::IdentificacaoNfse::Numero);
            i.Cnpj = documento2(id, true);
            i.InscricaoMunicipal = texto2(id, ra2::IdentificacaoNfse::InscricaoMunicipal);
            i.CodigoMunicipio = texto2(id, ra2::IdentificacaoNfse::CodigoMunicipio);
        }
        c.Pedido.CodigoCancelamento = texto2(inf, ra2::Confirmacao::CodigoCancelamento);
    }
    n.SituacaoNfse = TStatusNFSe::snNormal;
    if (const No inf = no2(conf, "InfConfirmacaoCancelamento")) {
        c.Sucesso =
            texto2(inf, ra2::Confirmacao::Sucesso).compare(QStringLiteral("true"), Qt::CaseInsensitive) ==
                0 ||
            texto2(inf, ra2::Confirmacao::Sucesso) == QStringLiteral("1");
        c.DataHora = LerDataHora(inf);
        if (c.DataHora.isValid())
            n.SituacaoNfse = TStatusNFSe::snCancelado;
    }
    // A date given only inside the confirmation is kept: a missing DataHora here replaces nothing.
    const QDateTime direta = LerDataHoraCancelamento(conf);
    if (direta.isValid())
        c.DataHora = direta;
    if (direta.isValid() || n.StatusRps == TStatusRPS::srCancelado)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
}

void TNFSeR_ABRASFv2::LerNfseSubstituicao(No ANode) {
    const No s = no2(no2(ANode, "NfseSubstituicao"), "SubstituicaoNfse");
    if (!s)
        return;
    NFSe->NfseSubstituidora = texto2(s, ra2::SubstituicaoNfse::NfseSubstituidora);
    if (!NFSe->NfseSubstituidora.isEmpty())
        NFSe->SituacaoNfse = TStatusNFSe::snSubstituido;
}

void TNFSeR_ABRASFv2::LerIniTribFederal(TCustomIniFile& AINIRec) {
    const QString secao = QStringLiteral("tribFederal");
    if (!AINIRec.SectionExists(secao))
        return;
    // The CST key of the federal table, so its conversion and its message are the INI form's own.
    static const ini::Campos<TNFSe> cst = [] {
        ini::Campos<TNFSe> c;
        for (const ini::CampoIni<TNFSe>& f : ini::campostribFederal())
            if (qstrcmp(f.chave, "CST") == 0)
                c.push_back(f);
        return c;
    }();
    ini::Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    QStringList erros;
    ini::lerCampos(AINIRec, secao, *NFSe, cst, ctx, erros);
    fecharLeituraIni(erros);
}

} // namespace talvex::nfse
