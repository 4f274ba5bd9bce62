#include "bankslip/webservices/boleto_w_bancobrasil_soap.h"
#include "platform/base/xml_namespaces.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_soap_servicos.h"
#include "bankslip/webservices/oauth.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "platform/xml/xml_util.h"

#include <QVariant>

using talvex::bankslip::ws::ServicosSOAP;
using TC = TRUVeTipoCampo;

namespace talvex::bankslip::ws {

QString NumeroTituloClienteBB(const QString& convenio, const QString& nossoNumero) {
    const auto ajustar = [](const QString& s, int n) {
        return s.size() >= n ? s.left(n) : QString(n - s.size(), QLatin1Char('0')) + s;
    };
    return QStringLiteral("000") + ajustar(convenio, 7) + ajustar(nossoNumero, 10);
}

} // namespace talvex::bankslip::ws

namespace {

const QString kSecaoBB = QStringLiteral("TBoletoW_BancoBrasil");

// What the body's conditions and codes are computed from, once per title.
struct Contexto {
    TRUVeTitulo& titulo;
    TRUVeCedente& cedente;
    QString codigoDesconto, codigoMulta, chaveUsuario;
    int codigoJuros = 0;
};

QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

int codigoTipoTitulo(const QString& especie) {
    static const char* const kEspecies[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                            "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                            "RC",  "FAT", "ND",  "AP", "ME",  "PC"};
    for (int i = 0; i < int(std::size(kEspecies)); ++i)
        if (especie == QLatin1String(kEspecies[i]))
            return i + 1;
    bool ok = false;
    const int n = especie.toInt(&ok);
    return ok ? n : 0;
}

// One element of the registration request: written in this order, each mandatory unless its condition
// leaves it out.
struct CampoBB {
    const char* id;
    const char* tag;
    TC tipo;
    int min, max;
    const char* descricao;
    QVariant (*valor)(const Contexto&);
    bool (*quando)(const Contexto&) = nullptr;
};

#define V(expr) [](const Contexto& c) -> QVariant { return expr; }
#define Q(expr) [](const Contexto& c) -> bool { return expr; }

const CampoBB kCampos[] = {
    {"#01", "numeroConvenio", TC::tcStr, 1, 9, "Número do Convenio", V(c.cedente.Convenio)},
    {"#02", "numeroCarteira", TC::tcStr, 1, 4, "Número da Carteira", V(c.titulo.Carteira())},
    {"#03", "numeroVariacaoCarteira", TC::tcStr, 1, 4, "Número da variação de Carteira",
     V(c.cedente.Modalidade)},
    {"#04", "codigoModalidadeTitulo", TC::tcStr, 1, 1, "Codigo Modalidade Titulo",
     V(QString::fromLatin1(c.cedente.CaracTitulo == TRUVeCaracTitulo::tcVinculada ? "4" : "1"))},
    {"#05", "dataEmissaoTitulo", TC::tcStr, 10, 10, "Data Documento", V(data(c.titulo.DataDocumento))},
    {"#06", "dataVencimentoTitulo", TC::tcStr, 10, 10, "Vencimento Título", V(data(c.titulo.Vencimento()))},
    {"#07", "valorOriginalTitulo", TC::tcDe2, 1, 15, "Valor do Título",
     V(c.titulo.ValorDocumento().toDouble())},
    {"#08", "codigoTipoDesconto", TC::tcStr, 1, 1, "Tipo Desconto", V(c.codigoDesconto)},
    {"#09", "dataDescontoTitulo", TC::tcStr, 10, 10, "Data Desconto", V(data(c.titulo.DataDesconto)),
     Q(c.codigoDesconto == QLatin1String("2") || c.codigoDesconto == QLatin1String("3"))},
    {"#11", "percentualDescontoTitulo", TC::tcDe4, 1, 15, "Valor Desconto",
     V(c.titulo.ValorDesconto.toDouble()), Q(c.codigoDesconto == QLatin1String("2"))},
    {"#10", "valorDescontoTitulo", TC::tcDe2, 1, 15, "Valor Desconto", V(c.titulo.ValorDesconto.toDouble()),
     Q(c.codigoDesconto == QLatin1String("3"))},
    {"#12", "valorAbatimentoTitulo", TC::tcDe2, 1, 15, "Valor Abatimento",
     V(c.titulo.ValorAbatimento.toDouble())},
    {"#13", "quantidadeDiaProtesto", TC::tcInt, 1, 3, "Número Dias Protesto", V(c.titulo.DiasDeProtesto()),
     Q(c.titulo.DiasDeProtesto() > 0)},
    {"#14", "codigoTipoJuroMora", TC::tcInt, 1, 1, "Código Mora Juros", V(c.codigoJuros)},
    {"#15", "percentualJuroMoraTitulo", TC::tcDe2, 1, 5, "Valor Mora Juros", V(c.titulo.ValorMoraJuros),
     Q(c.codigoJuros == 2)},
    {"#16", "valorJuroMoraTitulo", TC::tcDe2, 1, 19, "Valor Mora Juros", V(c.titulo.ValorMoraJuros),
     Q(c.codigoJuros != 2)},
    {"#17", "codigoTipoMulta", TC::tcInt, 1, 1, "Código Mora Juros", V(c.codigoMulta.toInt())},
    {"#18", "dataMultaTitulo", TC::tcStr, 10, 10, "Data Multa", V(data(c.titulo.DataMulta)),
     Q(c.codigoMulta != QLatin1String("0"))},
    {"#20", "valorMultaTitulo", TC::tcDe2, 1, 19, "Percentual Multa", V(c.titulo.PercentualMulta),
     Q(c.codigoMulta == QLatin1String("1"))},
    {"#19", "percentualMultaTitulo", TC::tcDe2, 1, 7, "Percentual Multa", V(c.titulo.PercentualMulta),
     Q(c.codigoMulta == QLatin1String("2"))},
    {"#21", "codigoAceiteTitulo", TC::tcStr, 1, 1, "Aceite",
     V(QString::fromLatin1(c.titulo.Aceite == TRUVeAceiteTitulo::atSim ? "A" : "N"))},
    {"#22", "codigoTipoTitulo", TC::tcStr, 1, 4, "Tipo Especie",
     V(QString::number(codigoTipoTitulo(c.titulo.EspecieDoc)))},
    {"#23", "textoDescricaoTipoTitulo", TC::tcStr, 0, 30, "Tipo Especie", V(c.titulo.EspecieDoc)},
    {"#24", "indicadorPermissaoRecebimentoParcial", TC::tcStr, 1, 1, "Tipo de Pagamento",
     V(QString::fromLatin1(c.titulo.TipoPagamento == TTipo_Pagamento::tpNao_Aceita_Valor_Divergente ? "N"
                                                                                                    : "S"))},
    {"#25", "textoNumeroTituloBeneficiario", TC::tcStr, 1, 15, "Nosso Número", V(c.titulo.SeuNumero)},
    {"#26", "textoCampoUtilizacaoBeneficiario", TC::tcStr, 1, 25, "Código do Cedente",
     V(c.cedente.CodigoCedente)},
    {"#27", "codigoTipoContaCaucao", TC::tcStr, 1, 1, "Nosso Número", V(QStringLiteral("0"))},
    {"#28", "textoNumeroTituloCliente", TC::tcStr, 1, 20, "Nosso Número",
     V(talvex::bankslip::ws::NumeroTituloClienteBB(c.cedente.Convenio, c.titulo.NossoNumero()))},
    {"#29", "textoMensagemBloquetoOcorrencia", TC::tcStr, 0, 220, "Mensagem",
     V(c.titulo.Mensagem.join(QLatin1Char(' '))), Q(!c.titulo.Mensagem.isEmpty())},
    {"#30", "codigoTipoInscricaoPagador", TC::tcStr, 1, 1, "Nome do Sacado",
     V(QString::fromLatin1(c.titulo.Sacado().Pessoa == TRUVePessoa::pFisica ? "1" : "2"))},
    {"#31", "numeroInscricaoPagador", TC::tcStr, 0, 15, "Nome do Sacado",
     V(talvex::dfe::onlyDigits(c.titulo.Sacado().CNPJCPF))},
    {"#32", "nomePagador", TC::tcStr, 0, 60, "Nome do Sacado", V(c.titulo.Sacado().NomeSacado)},
    {"#33", "textoEnderecoPagador", TC::tcStr, 0, 60, "Logradouro do Sacado",
     V(c.titulo.Sacado().Logradouro)},
    {"#34", "numeroCepPagador", TC::tcStr, 0, 8, "CEP", V(c.titulo.Sacado().CEP)},
    {"#35", "nomeMunicipioPagador", TC::tcStr, 0, 20, "Cidade do Sacado", V(c.titulo.Sacado().Cidade)},
    {"#36", "nomeBairroPagador", TC::tcStr, 0, 20, "Bairro do Sacado", V(c.titulo.Sacado().Bairro)},
    {"#37", "siglaUfPagador", TC::tcStr, 0, 2, "Sigla da UF", V(c.titulo.Sacado().UF)},
    {"#38", "textoNumeroTelefonePagador", TC::tcStr, 0, 12, "Telefone", V(c.titulo.Sacado().Fone),
     Q(!c.titulo.Sacado().Fone.trimmed().isEmpty())},
    {"#39", "codigoTipoInscricaoAvalista", TC::tcStr, 1, 1, "Nome Avalista",
     V(QString::fromLatin1(c.titulo.Sacado().SacadoAvalista.Pessoa == TRUVePessoa::pFisica ? "1" : "2")),
     Q(!c.titulo.Sacado().SacadoAvalista.CNPJCPF.trimmed().isEmpty())},
    {"#40", "numeroInscricaoAvalista", TC::tcStr, 0, 15, "Nome Avalista",
     V(talvex::dfe::onlyDigits(c.titulo.Sacado().SacadoAvalista.CNPJCPF)),
     Q(!c.titulo.Sacado().SacadoAvalista.CNPJCPF.trimmed().isEmpty())},
    {"#41", "nomeAvalistaTitulo", TC::tcStr, 0, 60, "Nome Avalista",
     V(c.titulo.Sacado().SacadoAvalista.NomeAvalista),
     Q(!c.titulo.Sacado().SacadoAvalista.CNPJCPF.trimmed().isEmpty())},
    {"#42", "codigoChaveUsuario", TC::tcStr, 1, 8, "Key User Código Chave Usuário", V(c.chaveUsuario)},
    {"#43", "codigoTipoCanalSolicitacao", TC::tcStr, 1, 1, "Canal de Solicitação do Serviço",
     V(QStringLiteral("5"))},
};

#undef V
#undef Q

} // namespace

TBoletoW_BancoBrasil::TBoletoW_BancoBrasil(TBoletoWS* ABoletoWS) : TBoletoWSSOAP(ABoletoWS) {
    FOAuth->LogSegredos = &ABoletoWS->Log();
    const TTipoAmbienteWS amb = Ambiente();
    const QString token = ServicosSOAP::Valor(kSecaoBB, QStringLiteral("ServidorToken"), amb);
    if (amb == TTipoAmbienteWS::tawsProducao)
        FOAuth->URL().URLProducao = token.isEmpty() ? QString() : token + QStringLiteral("/oauth/token");
    else if (amb == TTipoAmbienteWS::tawsHomologacao)
        FOAuth->URL().URLHomologacao = token.isEmpty() ? QString() : token + QStringLiteral("/oauth/token");
}

void TBoletoW_BancoBrasil::DefinirSoapEnvelopeAtributtes(QString& AAtributos) {
    AAtributos = QStringLiteral("xmlns:soapenv=\"" TALVEX_XMLNS_SOAP11 "\" xmlns:sch=\"%1\"")
                     .arg(ServicosSOAP::Exigir(
                         kSecaoBB, QStringLiteral("NamespaceRegistro"), Ambiente(),
                         QStringLiteral(
                             "O namespace do serviço de registro do Banco do Brasil não está configurado.")));
}

void TBoletoW_BancoBrasil::DefinirURL() {
    DefinirServicoEAction();
    Authorization();
    FPVersaoServico = FBoleto->Configuracoes().WebService.VersaoDF;
}

void TBoletoW_BancoBrasil::DefinirServicoEAction() {
    if (Operacao() != TOperacao::tpInclui)
        operacaoNaoImplementada();
    const QString servico = QStringLiteral("registrarBoleto");
    // The setting holds the host with its port (7101 at the bank); there is no sandbox service.
    const auto endereco = [&](TTipoAmbienteWS a) {
        const QString s = ServicosSOAP::Valor(kSecaoBB, QStringLiteral("Servidor"), a);
        return s.isEmpty() ? QString() : s + QLatin1Char('/') + servico;
    };
    FPURL->URLProducao = endereco(TTipoAmbienteWS::tawsProducao);
    FPURL->URLHomologacao = endereco(TTipoAmbienteWS::tawsHomologacao);
    FPServico = FPURL->GetURL();
    FPSoapAction = servico;
}

void TBoletoW_BancoBrasil::Authorization() {
    FOAuth->SetGrantType(QStringLiteral("client_credentials"));
    FOAuth->ParamsOAuth =
        QStringLiteral("grant_type=") + FOAuth->GrantType() + QStringLiteral("&scope=") + FOAuth->Scope();
    if (!FOAuth->GerarToken())
        throw ERUVeBoletoWSException(ClassName() + kErroGerarToken.arg(FOAuth->ErroComunicacao()));
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + FOAuth->Token();
}

void TBoletoW_BancoBrasil::RootElement() {
    FPRootElement.clear();
    FPCloseRootElement.clear();
}

void TBoletoW_BancoBrasil::GerarDados() {
    if (!FTitulo)
        return;
    if (Operacao() != TOperacao::tpInclui)
        operacaoNaoImplementada();
    TRUVeCedente& ced = *FBoleto->Cedente();
    Contexto c{*FTitulo, ced, {}, {}, {}, 0};
    const TRUVeTitulo& t = *FTitulo;
    c.codigoDesconto = t.ValorDesconto <= Currency(0) ? QStringLiteral("0")
                       : t.TipoDesconto == TRUVeTipoDesconto::tdValorAntecipacaoDiaCorrido ||
                               t.TipoDesconto == TRUVeTipoDesconto::tdValorAntecipacaoDiaUtil
                           ? QStringLiteral("3")
                           : QStringLiteral("2");
    c.codigoJuros = t.CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia     ? 1
                    : t.CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? 2
                    : t.CodigoMoraJuros == TRUVeCodigoJuros::cjIsento     ? 3
                                                                          : 0;
    const bool multa = t.PercentualMulta > 0 && t.DataMulta.isValid();
    c.codigoMulta = !multa             ? QStringLiteral("0")
                    : t.MultaValorFixo ? QStringLiteral("1")
                                       : QStringLiteral("2");
    c.chaveUsuario = ced.CedenteWS().KeyUser();
    if (c.chaveUsuario.isEmpty())
        c.chaveUsuario =
            ServicosSOAP::Exigir(kSecaoBB, QStringLiteral("ChaveUsuarioPadrao"), Ambiente(),
                                 QStringLiteral("A chave do usuário (KeyUser) do beneficiário está vazia e "
                                                "não há chave padrão configurada."));

    FGerador.Prefixo = QStringLiteral("sch:");
    FGerador.wGrupo(QStringLiteral("requisicao"));
    for (const CampoBB& f : kCampos)
        if (!f.quando || f.quando(c))
            FGerador.wCampo(f.tipo, QLatin1String(f.id), QLatin1String(f.tag), f.min, f.max, 1, f.valor(c),
                            QString::fromUtf8(f.descricao));
    FGerador.wGrupo(QStringLiteral("/requisicao"));
    FGerador.Prefixo.clear();
}

void TBoletoW_BancoBrasil::DefinirEnvelopeSoap() {
    FPEnvelopeSoap = envelopar(QLatin1Char('<') + FPSoapVersion + QStringLiteral(":Header/>"));
}

QString TRetornoEnvio_BancoBrasil::NossoNumeroEsperado() const {
    return talvex::bankslip::ws::NumeroTituloClienteBB(FRUVeBoleto->Cedente()->Convenio,
                                                       FRUVeTitulo->NossoNumero());
}

bool TRetornoEnvio_BancoBrasil::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    FLeitor.Arquivo = talvex::bankslip::ws::SemPrefixos(FLeitor.Arquivo);
    FLeitor.Grupo = FLeitor.Arquivo;
    if (FLeitor.rExtrai(1, QStringLiteral("resposta")).isEmpty())
        return recusar(ARetornoWS, QStringLiteral("A resposta do banco não traz o elemento \"resposta\"."));
    TRUVeBoletoRetornoWS& r = *ARetornoWS;
    r.HTTPResultCode = FHTTPResultCode;
    r.JSONEnvio = FEnvWS;
    r.Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    const auto s = [this](const char* tag) {
        return FLeitor.rCampo(TRUVeTipoCampo::tcStr, QLatin1String(tag)).toString();
    };
    r.CodRetorno = s("codigoRetornoPrograma");
    r.OriRetorno = s("nomeProgramaErro");
    r.MsgRetorno = s("textoMensagemErro");
    r.DadosRet.Excecao = s("numeroPosicaoErroPrograma");
    r.DadosRet.ControleNegocial.OriRetorno = s("codigoCliente");
    r.DadosRet.ControleNegocial.CodRetorno = s("numeroContratoCobranca");
    r.DadosRet.IDBoleto.CodBarras = s("codigoBarraNumerico");
    r.DadosRet.IDBoleto.LinhaDig = s("linhaDigitavel");
    r.DadosRet.IDBoleto.NossoNum = s("textoNumeroTITULOCobrancaBb");
    return true;
}
