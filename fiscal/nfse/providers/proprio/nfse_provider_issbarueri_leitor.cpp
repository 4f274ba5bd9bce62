// Barueri's NFS-e as the provider stores it: the city's XML (download page, period query) or the answer
// text file itself, read line by line through its position tables.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/providers/proprio/campos_issbarueri.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri.h"
#include "platform/base/convert_error.h"
#include "platform/base/registro_posicional.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace issbarueri {

using K = talvex::base::CnabKind;
using talvex::base::CnabRecordLayout;

// clang-format off
// The answer file: an issued NFS-e (record 2, up to its identification), ...
const CnabRecordLayout& NfseRetorno() {
    static const CnabRecordLayout r{"2 (NFS-e)", 1678, {
        {"tipo", 1, 1, K::Alpha},
        {"serieNfse", 2, 5, K::Alpha},
        {"numeroNfse", 7, 6, K::Alpha},
        {"dataEmissao", 13, 8, K::DateYmd8},
        {"horaEmissao", 21, 6, K::Alpha},
        {"codigoAutenticidade", 27, 24, K::Alpha},
        {"serieRps", 51, 4, K::Alpha},
        {"numeroRps", 55, 10, K::Alpha},
        {"tipoTributacao", 65, 1, K::Alpha},
        {"issRetido", 66, 1, K::Alpha},
        {"situacao", 67, 1, K::Alpha},
        {"dataCancelamento", 68, 8, K::DateYmd8},
        {"naoLido", 76, 18, K::Alpha},
        {"cpfCnpjTomador", 94, 14, K::Alpha},
        {"razaoSocialTomador", 108, 100, K::Alpha},
        {"enderecoTomador", 208, 100, K::Alpha},
        {"numeroTomador", 308, 9, K::Alpha},
        {"complementoTomador", 317, 20, K::Alpha},
        {"bairroTomador", 337, 40, K::Alpha},
        {"cidadeTomador", 377, 40, K::Alpha},
        {"ufTomador", 417, 2, K::Alpha},
        {"cepTomador", 419, 8, K::Alpha},
        {"paisTomador", 427, 50, K::Alpha},
        {"emailTomador", 477, 152, K::Alpha},
        {"discriminacao", 629, 1000, K::Alpha},
        {"idNota", 1629, 50, K::Alpha},
    }};
    return r;
}

// ... one service item of it (record 3) ...
const CnabRecordLayout& ItemRetorno() {
    static const CnabRecordLayout r{"3 (item de serviço)", 95, {
        {"tipo", 1, 1, K::Alpha},
        {"quantidade", 2, 6, K::Alpha},
        {"descricao", 8, 60, K::Alpha},
        {"codigoServico", 68, 9, K::Alpha},
        {"valorUnitario", 77, 15, K::Amount, 2},
        {"aliquota", 92, 4, K::Amount, 2},
    }};
    return r;
}

// ... and one of its other values (record 4: "01" to "04" the federal taxes, "VN" a value outside the base).
const CnabRecordLayout& OutroValorRetorno() {
    static const CnabRecordLayout r{"4 (outros valores)", 18, {
        {"tipo", 1, 1, K::Alpha},
        {"codigo", 2, 2, K::Alpha},
        {"valor", 4, 15, K::Amount, 2},
    }};
    return r;
}
// clang-format on

namespace {

namespace la = leitura_abrasf;
namespace cb = campos::issbarueri;
using talvex::base::CnabRecordLayout;
using talvex::base::CnabRecordReader;
using talvex::base::ECampoPosicionalInvalido;
using No = const TRUVeXmlNode*;

// "yyyy-mm-ddThh:nn:ss.zzz" read by position; missing time parts are 0. A text that is no such date is
// refused naming the element.
QDateTime dataPorPosicao(const QString& t, const char* elemento) {
    if (t.isEmpty())
        return QDateTime();
    const auto parte = [&t](int pos, int len, bool& ok) {
        const QString p = t.mid(pos - 1, len);
        if (p.isEmpty())
            return 0;
        return p.toInt(&ok);
    };
    bool ok = true;
    const int a = parte(1, 4, ok), m = parte(6, 2, ok), d = parte(9, 2, ok), h = parte(12, 2, ok),
              n = parte(15, 2, ok), s = parte(18, 2, ok), z = parte(21, 3, ok);
    const QDate data(a, m, d);
    const QTime hora(h, n, s, z);
    if (!ok || !data.isValid() || !hora.isValid())
        throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data")
                                .arg(QString::fromLatin1(elemento), t));
    return QDateTime(data, hora);
}

// An empty or absent element is zero.
double decimalOuZero(No pai, const talvex::dfe::Campo& c) {
    const QString t = la::texto(pai, c);
    return t.isEmpty() ? 0 : talvex::dfe::decimalDe(t, c.tagTexto());
}

// Values of the service or of the note, in order, each through decimalOuZero.
void lerValores(No pai, std::initializer_list<std::pair<const talvex::dfe::Campo*, DecimalExato*>> campos) {
    for (const auto& [c, alvo] : campos)
        *alvo = decimalOuZero(pai, *c);
}

// The element's text read by position, a refusal naming the element.
QDateTime dataPorPosicao(No pai, const talvex::dfe::Campo& c) {
    return dataPorPosicao(la::texto(pai, c), c.tag);
}

// The provider's or the taker's "Endereco"; the provider's has no complement.
void lerEndereco(No e, TEndereco& en, bool complemento) {
    namespace n = campos::issbarueri::Nota;
    const std::pair<const talvex::dfe::Campo*, QString*> campos[] = {
        {&n::Logradouro, &en.Endereco},
        {&n::NumeroEndereco, &en.Numero},
        {complemento ? &n::ComplementoEndereco : nullptr, &en.Complemento},
        {&n::Bairro, &en.Bairro},
        {&n::Cep, &en.CEP},
        {&n::Uf, &en.UF},
        {&n::Cidade, &en.xMunicipio},
    };
    for (const auto& [c, alvo] : campos)
        if (c)
            *alvo = la::texto(e, *c);
}

// The line cut to its record's width: a shorter line is refused naming it.
CnabRecordReader lerLinha(const CnabRecordLayout& ALayout, const QString& ALinha, int ANumero) {
    return CnabRecordReader(ALayout, ALinha.size() > ALayout.length ? ALinha.left(ALayout.length) : ALinha,
                            ANumero);
}

} // namespace
} // namespace issbarueri

bool TNFSeR_ISSBarueri::LerXml() {
    FpQuebradeLinha = Provider().GetConfigGeral().QuebradeLinha;
    if (Arquivo.isEmpty())
        throw ERUVeNFSeException(QStringLiteral("Arquivo XML não carregado."));
    const QString texto = QString::fromUtf8(Arquivo);
    tpXML = TtpXML::txmlNFSe;
    // The XML forms by their elements, prefixed or in a namespace of their own.
    static const QRegularExpression documentoXml(
        QStringLiteral("<([\\w.-]+:)?(%1|%2)[\\s/>]")
            .arg(QLatin1String(campos::issbarueri::Grupo::ConsultarNfeServPrestadoResposta),
                 QLatin1String(campos::issbarueri::Grupo::CompNfe)));
    if (texto.contains(documentoXml)) {
        // The document alone, when text records stand around it.
        const qsizetype inicio = texto.indexOf(QLatin1Char('<')), fim = texto.lastIndexOf(QLatin1Char('>'));
        Arquivo = texto.mid(inicio, fim - inicio + 1).toUtf8();
        bool ok = false;
        LerEmRascunho([this, &ok] {
            namespace la = leitura_abrasf;
            const TRUVeXmlNode* raiz = IniciarLeitura();
            tpXML = NFSe->tpXML = TtpXML::txmlNFSe;
            const TRUVeXmlNode* no = nullptr;
            namespace g = campos::issbarueri::Grupo;
            if (const TRUVeXmlNode* lista = la::filho(raiz, g::ListaNfeServPrestado))
                no = la::filho(la::filho(la::filho(lista, g::CompNfeServPrestado), g::NfeServPrestado),
                               g::InfNfeServPrestado);
            else
                no = la::filho(la::filho(raiz, g::Nfe), g::InfNFe);
            if (!no)
                throw ERUVeNFSeException(
                    QStringLiteral("Arquivo XML sem a NFS-e (Nfe/InfNFe ou InfNfeServPrestado)."));
            ok = LerXmlNfse(no);
            Document().Clear();
        });
        return ok;
    }
    CarregarIniParamsTab(true);
    LerEmRascunho([this, &texto] {
        NFSe->Clear();
        NFSe->tpXML = tpXML;
        LerTexto(texto);
    });
    return true;
}

void TNFSeR_ISSBarueri::LerTexto(const QString& ATexto) {
    using namespace issbarueri;
    TNFSe& x = *NFSe;
    QStringList linhas = ATexto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const int numero = i + 1;
        if (l.isEmpty())
            continue;
        switch (l.at(0).unicode()) {
        case u'1': {
            const qsizetype p = l.indexOf(QLatin1String("PMB002"));
            if (p >= 0)
                x.IdentificacaoRps.Numero = l.mid(p).remove(QStringLiteral("PMB002")).trimmed();
            x.Prestador.IdentificacaoPrestador.InscricaoMunicipal = l.mid(1, 7).trimmed();
            break;
        }
        case u'2': {
            const CnabRecordReader r = lerLinha(NfseRetorno(), l, numero);
            x.Numero = r.trimmed("numeroNfse");
            QDateTime emissao(r.date("dataEmissao"), QTime(0, 0));
            const QString hora = r.trimmed("horaEmissao");
            if (!hora.isEmpty()) {
                const QTime t = QTime::fromString(hora, QStringLiteral("HHmmss"));
                if (!t.isValid())
                    throw ECampoPosicionalInvalido(numero, QStringLiteral("horaEmissao (posições 21 a 26)"),
                                                   hora, QStringLiteral("não é uma hora (HHMMSS)"));
                emissao.setTime(t);
            }
            x.DataEmissao = emissao;
            x.CodigoVerificacao = r.trimmed("codigoAutenticidade");
            x.IdentificacaoRps.Serie = r.trimmed("serieRps");
            x.IdentificacaoRps.Numero = r.trimmed("numeroRps");
            bool ok = false;
            x.TipoTributacaoRPS = Provider().StrToTipoTributacaoRPS(ok, r.trimmed("tipoTributacao"));
            x.Servico.Valores.IssRetido = r.trimmed("issRetido") == QLatin1String("S")
                                              ? TnfseSituacaoTributaria::stRetencao
                                              : TnfseSituacaoTributaria::stNormal;
            x.SituacaoNfse = r.trimmed("situacao") == QLatin1String("C") ? TStatusNFSe::snCancelado
                                                                         : TStatusNFSe::snNormal;
            const QDate canc = r.date("dataCancelamento");
            if (canc.isValid()) {
                x.NfseCancelamento.Sucesso = true;
                x.NfseCancelamento.DataHora = QDateTime(canc, QTime(0, 0));
            }
            TDadosTomador& t = x.Tomador;
            t.IdentificacaoTomador.CpfCnpj = r.trimmed("cpfCnpjTomador");
            t.RazaoSocial = r.trimmed("razaoSocialTomador");
            t.Endereco.Endereco = r.trimmed("enderecoTomador");
            t.Endereco.Numero = r.trimmed("numeroTomador");
            t.Endereco.Complemento = r.trimmed("complementoTomador");
            t.Endereco.Bairro = r.trimmed("bairroTomador");
            t.Endereco.xMunicipio = r.trimmed("cidadeTomador");
            t.Endereco.UF = r.trimmed("ufTomador");
            t.Endereco.CEP = r.trimmed("cepTomador");
            t.Endereco.xPais = r.trimmed("paisTomador");
            t.Contato.Email = r.trimmed("emailTomador");
            x.Servico.Discriminacao =
                r.trimmed("discriminacao").replace(QLatin1Char('|'), QStringLiteral("\r\n"));
            break;
        }
        case u'3': {
            const CnabRecordReader r = lerLinha(ItemRetorno(), l, numero);
            TItemServicoCollectionItem& item = *x.Servico.ItemServico.New();
            const QString qtd = r.trimmed("quantidade");
            bool ok = true;
            item.Quantidade = qtd.isEmpty() ? 1 : qtd.toDouble(&ok);
            if (!ok)
                throw ECampoPosicionalInvalido(numero, QStringLiteral("quantidade (posições 2 a 7)"), qtd,
                                               QStringLiteral("não é um número"));
            const QString descricao = r.trimmed("descricao");
            item.Descricao = SemQuebras(descricao);
            x.Servico.Descricao = descricao;
            item.CodServ = r.trimmed("codigoServico");
            item.ValorUnitario = r.amount("valorUnitario");
            item.Aliquota = r.amount("aliquota");
            x.Servico.Valores.Aliquota = item.Aliquota;
            item.ValorTotal = item.Quantidade * item.ValorUnitario;
            break;
        }
        case u'4': {
            const CnabRecordReader r = lerLinha(OutroValorRetorno(), l, numero);
            if (x.Servico.ItemServico.Count() == 0)
                throw ECampoPosicionalInvalido(
                    numero, QStringLiteral("tipo (posição 1)"), QStringLiteral("4"),
                    QStringLiteral("vem antes de qualquer item de serviço (linha 3)"));
            TItemServicoCollectionItem& item = *x.Servico.ItemServico[0];
            TValores& v = x.Servico.Valores;
            const QString codigo = r.trimmed("codigo");
            const double valor = r.amount("valor");
            if (codigo == QLatin1String("01"))
                v.ValorIr = item.ValorIRRF = valor;
            else if (codigo == QLatin1String("02"))
                v.ValorPis = item.ValorPIS = valor;
            else if (codigo == QLatin1String("03"))
                v.ValorCofins = item.ValorCOFINS = valor;
            else if (codigo == QLatin1String("04"))
                v.ValorCsll = item.ValorCSLL = valor;
            else
                item.ValorTotal = valor;
            break;
        }
        default:
            break;
        }
    }
    // A retained ISS is the note's.
    TValores& v = x.Servico.Valores;
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
        v.ValorIssRetido = v.ValorIss;
}

bool TNFSeR_ISSBarueri::LerXmlNfse(const TRUVeXmlNode* ANode) {
    namespace la = leitura_abrasf;
    using issbarueri::dataPorPosicao;
    using issbarueri::decimalOuZero;
    using No = const TRUVeXmlNode*;
    namespace g = campos::issbarueri::Grupo;
    namespace n = campos::issbarueri::Nota;
    TNFSe& x = *NFSe;
    x.SituacaoNfse = TStatusNFSe::snNormal;
    x.Numero = la::texto(ANode, n::NumeroNfe);
    x.SeriePrestacao = la::texto(ANode, n::SerieNfe);
    x.CodigoVerificacao = la::texto(ANode, n::CodigoVerificacao);
    x.DataEmissao = dataPorPosicao(ANode, n::DataEmissao);
    if (const No p = la::filho(ANode, g::PrestadorServico)) {
        x.Prestador.RazaoSocial = la::texto(p, n::RazaoSocial);
        const No id = la::filho(p, g::IdentificacaoPrestador);
        x.Prestador.IdentificacaoPrestador.InscricaoMunicipal = la::texto(id, n::InscricaoMunicipal);
        if (const No d = la::filho(id, g::CpfCnpj))
            x.Prestador.IdentificacaoPrestador.SetCnpj(la::texto(d, n::Cnpj));
        issbarueri::lerEndereco(la::filho(p, g::Endereco), x.Prestador.Endereco, false);
    }
    No d = la::filho(la::filho(ANode, g::DeclaracaoServicoPrestado), g::InfDeclaracaoServicoPrestado);
    if (!d)
        d = la::filho(la::filho(ANode, g::DeclaracaoPrestacaoServico), g::InfDeclaracaoPrestacaoServico);
    if (d) {
        x.Competencia = dataPorPosicao(d, n::Competencia);
        if (const No rps = la::filho(d, g::Rps)) {
            const QByteArray caminho = QByteArray(g::Rps) + '/' + n::DataEmissao.tag;
            x.DataEmissaoRps = dataPorPosicao(la::texto(rps, n::DataEmissao), caminho.constData());
            x.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
            const No id = la::filho(rps, g::IdentificacaoRps);
            x.IdentificacaoRps.Numero = la::texto(id, n::Numero);
            x.IdentificacaoRps.Serie = la::texto(id, n::Serie);
        }
        No s = la::filho(d, g::ServicoPrestado);
        if (!s)
            s = la::filho(d, g::Servico);
        if (s) {
            TDadosServico& sv = x.Servico;
            sv.CodigoMunicipio = la::texto(s, n::CodigoServico);
            sv.Descricao = SemQuebras(la::texto(s, n::DescricaoServico));
            sv.Discriminacao = SemQuebras(la::texto(s, n::Discriminacao));
            x.InformacoesComplementares = la::texto(s, n::ObservacaoLocalTributado);
            const QString retido = la::texto(s, n::IssRetido);
            if (!retido.isEmpty()) {
                bool ok = false;
                const TnfseSituacaoTributaria st = Provider().StrToSituacaoTributaria(
                    ok, QString::number(talvex::dfe::inteiroDe(retido, n::IssRetido.tagTexto())));
                if (!ok)
                    throw EConvertError(
                        QStringLiteral("Conteúdo inválido em IssRetido: '%1' não é um código conhecido")
                            .arg(retido));
                sv.Valores.IssRetido = st;
            }
            No v = la::filho(s, g::ValoresServicoPrestado);
            if (!v)
                v = s;
            TValores& vl = sv.Valores;
            issbarueri::lerValores(v, {{&n::ValorIss, &vl.ValorIss},
                                       {&n::Aliquota, &vl.Aliquota},
                                       {&n::ValorServicos, &vl.ValorServicos},
                                       {&n::ValorPis, &vl.ValorPis},
                                       {&n::ValorCofins, &vl.ValorCofins},
                                       {&n::ValorIr, &vl.ValorIr},
                                       {&n::ValorCsll, &vl.ValorCsll},
                                       {&n::ValTotTributos, &vl.ValorTotalTributos}});
            vl.RetencoesFederais = vl.ValorPis + vl.ValorCofins + vl.ValorInss + vl.ValorIr + vl.ValorCsll;
            if (const No f = la::filho(s, g::Fatura)) {
                const QString forma = la::texto(f, n::FormaPagamentoFatura);
                x.FormaPagamento =
                    forma.isEmpty() ? 0
                                    : int(talvex::dfe::inteiroDe(forma, n::FormaPagamentoFatura.tagTexto()));
                TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
                p.Parcela = la::texto(f, n::NumeroFatura);
                p.Valor = decimalOuZero(f, n::ValorFatura);
            }
        }
        if (const No t = la::filho(d, g::TomadorServico)) {
            TDadosTomador& tm = x.Tomador;
            tm.RazaoSocial = la::texto(t, n::RazaoSocial);
            const No id = la::filho(t, g::IdentificacaoTomador);
            tm.IdentificacaoTomador.InscricaoMunicipal = la::texto(id, n::InscricaoMunicipal);
            const No doc = la::filho(id, g::CpfCnpj);
            QString cpfCnpj = la::texto(doc, n::Cnpj);
            if (cpfCnpj.isEmpty())
                cpfCnpj = la::texto(doc, n::Cpf);
            tm.IdentificacaoTomador.CpfCnpj = cpfCnpj;
            tm.Contato.Email = la::texto(la::filho(t, g::Contato), n::Email);
            issbarueri::lerEndereco(la::filho(t, g::Endereco), tm.Endereco, true);
        }
        const QString regime = la::texto(d, n::RegimeEspecialTributacao);
        if (!regime.isEmpty()) {
            bool ok = false;
            const auto r = Provider().StrToRegimeEspecialTributacao(ok, regime);
            if (!ok)
                throw EConvertError(
                    QStringLiteral(
                        "Conteúdo inválido em RegimeEspecialTributacao: '%1' não é um código conhecido")
                        .arg(regime));
            x.RegimeEspecialTributacao = r;
        }
    }
    if (const No v = la::filho(ANode, g::ValoresNfe)) {
        TValores& vl = x.Servico.Valores;
        issbarueri::lerValores(v, {{&n::BaseCalculo, &vl.BaseCalculo},
                                   {&n::Aliquota, &vl.Aliquota},
                                   {&n::ValorIss, &vl.ValorIss},
                                   {&n::ValorLiquidoNfe, &vl.ValorLiquidoNfse}});
        vl.ValorTotalNotaFiscal = vl.ValorServicos - vl.DescontoCondicionado - vl.DescontoIncondicionado;
    }
    if (const No c = la::filho(ANode, g::CancelamentoNFe)) {
        x.NfseCancelamento.Sucesso = false;
        const QString data = la::texto(c, n::DataCancelamento);
        if (!data.isEmpty()) {
            x.NfseCancelamento.Sucesso = true;
            x.NfseCancelamento.DataHora = dataPorPosicao(data, n::DataCancelamento.tag);
            x.MotivoCancelamento = la::texto(c, n::MotivoCancelamento);
            x.SituacaoNfse = TStatusNFSe::snCancelado;
        }
    }
    LerCampoLink();
    return true;
}

} // namespace talvex::nfse
