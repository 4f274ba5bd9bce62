// Centi's NFS-e and RPS reader: the ABRASF 2.02 groups with the city's own shape (the RPS number as
// InfNfse's text, Observacao, IssRetido and Status in InfNfse, the federal amounts in ValoresNfse), the
// service amounts reconciled from both places where they may stand.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_centi.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace la = leitura_abrasf;
using No = const TRUVeXmlNode*;

QString txt(No pai, const char* nome) {
    return la::texto(pai, nome).trimmed();
}

double dec(No pai, const char* nome) {
    const QString t = txt(pai, nome);
    return t.isEmpty() ? 0 : talvex::dfe::decimalDe(t, QString::fromLatin1(nome));
}

int inteiro(No pai, const char* nome) {
    const QString t = txt(pai, nome);
    return t.isEmpty() ? 0 : int(talvex::dfe::inteiroDe(t, QString::fromLatin1(nome)));
}

QDateTime instante(No pai, const char* nome) {
    const QString t = txt(pai, nome);
    return t.isEmpty() ? QDateTime() : talvex::dfe::instanteDe(t, QString::fromLatin1(nome));
}

// A provider's converter: a code it does not know gives its first value, as the table reads.
template <class F> auto converter(F f, const QString& t) {
    bool ok = false;
    return f(ok, t);
}

QString semAmp(const QString& s) {
    return la::semAmp(s);
}

// CPF first, else CNPJ, of a CpfCnpj child.
QString documento(No grupo) {
    const No cc = la::filho(grupo, "CpfCnpj");
    QString d = txt(cc, "Cpf");
    return d.isEmpty() ? txt(cc, "Cnpj") : d;
}

} // namespace

bool TNFSeR_Centi202::LerXml() {
    const No raiz = IniciarLeitura();
    const bool ok = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
    Document().Clear();
    return ok;
}

bool TNFSeR_Centi202::LerXmlNfse(No ANode) {
    const No nfse = la::filho(ANode, "Nfse");
    LerInfNfse(nfse ? nfse : ANode);
    LerCampoLink();
    return true;
}

bool TNFSeR_Centi202::LerXmlRps(No ANode) {
    LerInfDeclaracaoPrestacaoServico(ANode);
    return true;
}

QDateTime TNFSeR_Centi202::LerCompetencia(No ANode) {
    const QString t = txt(ANode, "Competencia");
    if (t.isEmpty())
        return QDateTime();
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        throw ERUVeException(QStringLiteral("Data inválida em Competencia: %1").arg(t));
    return d.startOfDay();
}

QDateTime TNFSeR_Centi202::LerDataEmissaoRps(No ANode) {
    return instante(ANode, "DataEmissao");
}

QDateTime TNFSeR_Centi202::LerDataEmissao(No ANode) {
    return instante(ANode, "DataEmissao");
}

void TNFSeR_Centi202::LerInfNfse(No ANode) {
    const No inf = la::filho(ANode, "InfNfse");
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    const QString identificador = p.GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        n.InfID.ID = n.infNFSe.ID = talvex::dfe::atributo(inf, identificador);
    n.Numero = txt(inf, "Numero");
    n.CodigoVerificacao = txt(inf, "CodigoVerificacao");
    n.DataEmissao = LerDataEmissao(inf);
    n.NfseSubstituida = txt(inf, "NfseSubstituida");
    n.IdentificacaoRps.Numero = txt(inf, "IdentificacaoRps");
    n.OptanteSimplesNacional = converter([&p](bool& ok, const QString& s) { return p.StrToSimNao(ok, s); },
                                         txt(inf, "OptanteSimplesNacional"));
    n.OutrasInformacoes = SemQuebras(txt(inf, "OutrasInformacoes"));
    if (const QString s = txt(inf, "Status"); !s.isEmpty())
        n.StatusRps = converter([&p](bool& ok, const QString& t) { return p.StrToStatusRPS(ok, t); }, s);
    n.InformacoesComplementares = txt(inf, "Observacao");
    // The city's table in its NFS-e: "0" normal, "1" withheld, "2" substitution.
    const QString iss = txt(inf, "IssRetido");
    n.Servico.Valores.IssRetido = iss == QLatin1String("1")   ? TnfseSituacaoTributaria::stRetencao
                                  : iss == QLatin1String("2") ? TnfseSituacaoTributaria::stSubstituicao
                                  : iss.isEmpty()             ? TnfseSituacaoTributaria::stNenhum
                                                              : TnfseSituacaoTributaria::stNormal;
    LerValoresNfse(inf);
    if (const No decl = la::filho(inf, "DeclaracaoPrestacaoServico"))
        LerInfDeclaracaoPrestacaoServico(decl);
    LerConstrucaoCivil(inf);
}

void TNFSeR_Centi202::LerValoresNfse(No ANode) {
    const No g = la::filho(ANode, "ValoresNfse");
    if (!g)
        return;
    TValoresNfse& vn = NFSe->ValoresNfse;
    TValores& v = NFSe->Servico.Valores;
    vn.BaseCalculo = dec(g, "BaseCalculo");
    vn.Aliquota = dec(g, "Aliquota");
    vn.ValorIss = dec(g, "ValorIss");
    vn.ValorLiquidoNfse = dec(g, "ValorLiquidoNfse");
    v.AliquotaIr = dec(g, "AliquotaIr");
    v.AliquotaInss = dec(g, "AliquotaInss");
    v.AliquotaPis = dec(g, "AliquotaPis");
    v.AliquotaCofins = dec(g, "AliquotaCofins");
    v.AliquotaCsll = dec(g, "AliquotaCsll");
    v.ValorIr = dec(g, "ValorIr");
    v.ValorInss = dec(g, "ValorInss");
    v.ValorPis = dec(g, "ValorPis");
    v.ValorCofins = dec(g, "ValorCofins");
    v.ValorCsll = dec(g, "ValorCsll");
    v.ValorServicos = dec(g, "ValorServicos");
    v.DescontoIncondicionado = dec(g, "DescontoIncondicionado");
    v.DescontoCondicionado = dec(g, "DescontoCondicionado");
    v.BaseCalculo = vn.BaseCalculo;
    v.Aliquota = vn.Aliquota;
    v.ValorIss = vn.ValorIss;
    v.ValorLiquidoNfse = vn.ValorLiquidoNfse;
    if (v.ValorLiquidoNfse > 0 && v.ValorServicos <= 0)
        v.ValorServicos = v.ValorLiquidoNfse;
    v.RetencoesFederais = v.ValorIr + v.ValorInss + v.ValorPis + v.ValorCofins + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

void TNFSeR_Centi202::LerInfDeclaracaoPrestacaoServico(No ANode) {
    const No inf = la::filho(ANode, "InfDeclaracaoPrestacaoServico");
    if (!inf)
        return;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    LerRps(inf);
    n.Competencia = LerCompetencia(inf);
    LerServico(inf);
    LerPrestador(inf);
    LerTomador(inf);
    LerIntermediario(inf);
    LerConstrucaoCivil(inf);
    n.RegimeEspecialTributacao =
        converter([&p](bool& ok, const QString& s) { return p.StrToRegimeEspecialTributacao(ok, s); },
                  txt(inf, "RegimeEspecialTributacao"));
    n.IncentivadorCultural = converter([&p](bool& ok, const QString& s) { return p.StrToSimNao(ok, s); },
                                       txt(inf, "IncentivoFiscal"));
    if (n.InformacoesComplementares.isEmpty()) {
        QString t = txt(inf, "InformacoesComplementares");
        if (!FpQuebradeLinha.isEmpty())
            t.replace(QStringLiteral("&lt;br&gt;"), FpQuebradeLinha);
        n.InformacoesComplementares = SemQuebras(t);
    }
}

void TNFSeR_Centi202::LerRps(No ANode) {
    No rps = la::filho(ANode, "Rps");
    if (!rps)
        rps = ANode;
    TNFSe& n = *NFSe;
    IRUVeNFSeXProvider& p = Provider();
    const auto identificacao = [&](No g, TIdentificacaoRps& id) {
        if (!g)
            return;
        id.Numero = txt(g, "Numero");
        id.Serie = txt(g, "Serie");
        id.Tipo =
            converter([&p](bool& ok, const QString& s) { return p.StrToTipoRPS(ok, s); }, txt(g, "Tipo"));
    };
    identificacao(la::filho(rps, "IdentificacaoRps"), n.IdentificacaoRps);
    n.DataEmissaoRps = LerDataEmissaoRps(rps);
    if (const QString s = txt(rps, "Status"); !s.isEmpty())
        n.StatusRps = converter([&p](bool& ok, const QString& t) { return p.StrToStatusRPS(ok, t); }, s);
    if (n.StatusRps == TStatusRPS::srCancelado)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
    identificacao(la::filho(rps, "RpsSubstituido"), n.RpsSubstituido);
}

void TNFSeR_Centi202::LerServico(No ANode) {
    const No g = la::filho(ANode, "Servico");
    if (!g)
        return;
    TDadosServico& s = NFSe->Servico;
    TValores& v = s.Valores;
    IRUVeNFSeXProvider& p = Provider();
    LerValores(g);
    // An RPS written here carries IssRetido in its Servico, with the writer's codes ("2" a normal ISS).
    if (tpXML == TtpXML::txmlRPS)
        if (const QString iss = txt(g, "IssRetido"); !iss.isEmpty())
            v.IssRetido =
                converter([&p](bool& ok, const QString& t) { return p.StrToSituacaoTributaria(ok, t); }, iss);
    s.ItemListaServico = txt(g, "ItemListaServico");
    const QString resp = txt(g, "ResponsavelRetencao");
    s.ResponsavelRetencao =
        resp.isEmpty()
            ? TnfseResponsavelRetencao::rtNenhum
            : converter([&p](bool& ok, const QString& t) { return p.StrToResponsavelRetencao(ok, t); }, resp);
    s.CodigoCnae = txt(g, "CodigoCnae");
    s.CodigoTributacaoMunicipio = txt(g, "CodigoTributacaoMunicipio");
    s.Discriminacao = SemQuebras(txt(g, "Discriminacao"));
    s.CodigoMunicipio = txt(g, "CodigoMunicipio");
    s.CodigoPais = inteiro(g, "CodigoPais");
    s.ExigibilidadeISS =
        converter([&p](bool& ok, const QString& t) { return p.StrToExigibilidadeISS(ok, t); },
                  txt(g, "ExigibilidadeISS"));
    s.MunicipioIncidencia = inteiro(g, "MunicipioIncidencia");
    s.NumeroProcesso = txt(g, "NumeroProcesso");
    s.ItemListaServico = CompletarItemListaServico(s.ItemListaServico);
    s.xItemListaServico = BuscarDescricaoServico(s.ItemListaServico.left(5));
    LerItensDiscriminacao(s.Discriminacao);
    v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : 0;
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
}

void TNFSeR_Centi202::LerValores(No ANode) {
    const No g = la::filho(ANode, "Valores");
    if (!g)
        return;
    TValores& v = NFSe->Servico.Valores;
    TValoresNfse& vn = NFSe->ValoresNfse;
    IRUVeNFSeXProvider& p = Provider();
    v.ValorServicos = dec(g, "ValorServicos");
    if (v.ValorServicos == 0)
        v.ValorServicos = v.ValorLiquidoNfse;
    v.ValorDeducoes = dec(g, "ValorDeducoes");
    // An amount already taken from ValoresNfse prevails.
    const auto seZero = [&g](double& campo, const char* nome) {
        if (campo == 0)
            campo = dec(g, nome);
    };
    const auto retido = [&](TnfseSimNao& campo, const char* nome) {
        campo = converter([&p](bool& ok, const QString& s) { return p.StrToSimNao(ok, s); }, txt(g, nome));
    };
    seZero(v.AliquotaPis, "AliquotaPis");
    retido(v.RetidoPis, "RetidoPis");
    seZero(v.ValorPis, "ValorPis");
    seZero(v.AliquotaCofins, "AliquotaCofins");
    retido(v.RetidoCofins, "RetidoCofins");
    seZero(v.ValorCofins, "ValorCofins");
    seZero(v.AliquotaInss, "AliquotaInss");
    retido(v.RetidoInss, "RetidoInss");
    seZero(v.ValorInss, "ValorInss");
    seZero(v.AliquotaIr, "AliquotaIr");
    retido(v.RetidoIr, "RetidoIr");
    seZero(v.ValorIr, "ValorIr");
    seZero(v.AliquotaCsll, "AliquotaCsll");
    retido(v.RetidoCsll, "RetidoCsll");
    seZero(v.ValorCsll, "ValorCsll");
    seZero(v.ValorIss, "ValorIss");
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.OutrasRetencoes = dec(g, "OutrasRetencoes");
    if (vn.BaseCalculo == 0)
        vn.BaseCalculo = v.BaseCalculo = dec(g, "BaseCalculo");
    if (vn.ValorIss == 0)
        vn.ValorIss = v.ValorIss = dec(g, "ValorIss");
    seZero(v.Aliquota, "Aliquota");
    if (vn.ValorLiquidoNfse == 0)
        vn.ValorLiquidoNfse = v.ValorLiquidoNfse = dec(g, "ValorLiquidoNfse");
    v.DescontoCondicionado = dec(g, "DescontoCondicionado");
    v.DescontoIncondicionado = dec(g, "DescontoIncondicionado");
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

void TNFSeR_Centi202::LerPrestador(No ANode) {
    const No g = la::filho(ANode, "Prestador");
    if (!g)
        return;
    TDadosPrestador& pr = NFSe->Prestador;
    const No id = la::filho(g, "IdentificacaoPrestador");
    const No ident = id ? id : g;
    QString doc = txt(ident, "Cnpj");
    if (doc.isEmpty())
        doc = documento(ident);
    pr.IdentificacaoPrestador.CpfCnpj = doc;
    pr.IdentificacaoPrestador.InscricaoMunicipal = txt(ident, "InscricaoMunicipal");
    if (!id && pr.RazaoSocial.isEmpty())
        pr.RazaoSocial = semAmp(txt(g, "RazaoSocial"));
    if (const No e = la::filho(g, "Endereco")) {
        TEndereco& en = pr.Endereco;
        en.Endereco = txt(e, "Endereco");
        en.Numero = txt(e, "Numero");
        en.Complemento = txt(e, "Complemento");
        en.Bairro = txt(e, "Bairro");
        en.CodigoMunicipio = txt(e, "CodigoMunicipio");
        en.UF = txt(e, "Uf");
        en.CodigoPais = inteiro(e, "CodigoPais");
        en.CEP = txt(e, "Cep");
        QString uf;
        BuscarUFNomeMunicipio(en.CodigoMunicipio.toInt(), uf, en.xMunicipio);
        if (en.UF.isEmpty())
            en.UF = uf;
    }
    if (const No c = la::filho(g, "Contato")) {
        pr.Contato.Telefone = txt(c, "Telefone");
        pr.Contato.Email = txt(c, "Email");
    }
}

void TNFSeR_Centi202::LerTomador(No ANode) {
    No g = la::filho(ANode, "TomadorServico");
    if (!g)
        g = la::filho(ANode, "Tomador");
    if (!g)
        return;
    TDadosTomador& t = NFSe->Tomador;
    t.RazaoSocial = semAmp(txt(g, "RazaoSocial"));
    const auto endereco = [&](No pai) {
        const No e = la::filho(pai, "Endereco");
        if (!e)
            return;
        TEndereco& en = t.Endereco;
        en.Endereco = txt(e, "Endereco");
        en.Numero = txt(e, "Numero");
        en.Complemento = txt(e, "Complemento");
        en.Bairro = txt(e, "Bairro");
        en.CodigoMunicipio = txt(e, "CodigoMunicipio");
        en.UF = txt(e, "Uf");
        en.CEP = txt(e, "Cep");
        QString uf;
        BuscarUFNomeMunicipio(en.CodigoMunicipio.toInt(), uf, en.xMunicipio);
        if (en.UF.isEmpty())
            en.UF = uf;
    };
    const auto contato = [&](No pai) {
        if (const No c = la::filho(pai, "Contato")) {
            t.Contato.Telefone = txt(c, "Telefone");
            t.Contato.Email = txt(c, "Email");
        }
    };
    if (const No id = la::filho(g, "IdentificacaoTomador")) {
        t.IdentificacaoTomador.CpfCnpj = documento(id);
        t.IdentificacaoTomador.InscricaoMunicipal = txt(id, "InscricaoMunicipal");
        t.IdentificacaoTomador.InscricaoEstadual = txt(id, "InscricaoEstadual");
        if (t.RazaoSocial.isEmpty())
            t.RazaoSocial = semAmp(txt(id, "RazaoSocial"));
        endereco(id);
        contato(id);
    }
    endereco(g);
    contato(g);
}

void TNFSeR_Centi202::LerIntermediario(No ANode) {
    const No g = la::filho(ANode, "Intermediario");
    if (!g)
        return;
    TDadosIntermediario& i = NFSe->Intermediario;
    i.RazaoSocial = txt(g, "RazaoSocial");
    i.Identificacao.CpfCnpj = documento(g);
    i.Identificacao.InscricaoMunicipal = txt(g, "InscricaoMunicipal");
}

void TNFSeR_Centi202::LerConstrucaoCivil(No ANode) {
    const No g = la::filho(ANode, "ConstrucaoCivil");
    if (!g)
        return;
    NFSe->ConstrucaoCivil.CodigoObra = txt(g, "CodigoObra");
    NFSe->ConstrucaoCivil.Art = txt(g, "Art");
}

} // namespace talvex::nfse
