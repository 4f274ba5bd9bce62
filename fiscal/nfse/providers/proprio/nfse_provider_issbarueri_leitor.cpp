// Barueri's NFS-e as the provider stores it: the city's XML (download page, period query) or the answer
// text file itself, read line by line through its position tables.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/providers/proprio/campos_issbarueri.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri_registros.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/registro_proprio.h"
#include "platform/base/convert_error.h"
#include "platform/base/registro_posicional.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace issbarueri {

namespace {

using talvex::base::CnabRecordLayout;
using talvex::base::CnabRecordReader;
using talvex::base::ECampoPosicionalInvalido;

// "yyyy-mm-ddThh:nn:ss.zzz" read by position; missing time parts are 0; empty, no date. A text that is no
// such date is noted naming the element, the member left as it was.
void dataPorPosicao(const leiaute::Contexto& c, const QString& t, const QString& elemento, QDateTime& d) {
    // An empty text clears the date, while a malformed one keeps whatever the member held, so
    // callers can tell "no date" from "unreadable date" only by the note left in the context.
    if (t.isEmpty()) {
        d = QDateTime();
        return;
    }
    // Positions count from 1, as in the city's layouts. In "2024-03-15T14:30:05.120" position 6,
    // length 2, gives month 3 and position 21, length 3, gives 120 ms. The separators are not
    // looked at. Past the end of the text mid() returns an empty string, which counts as 0, so
    // "2024-03-15" becomes midnight of that day.
    const auto parte = [&t](int pos, int len, bool& ok) {
        const QString p = t.mid(pos - 1, len);
        return p.isEmpty() ? 0 : p.toInt(&ok);
    };
    bool ok = true;
    const int a = parte(1, 4, ok), m = parte(6, 2, ok), dia = parte(9, 2, ok), h = parte(12, 2, ok),
              n = parte(15, 2, ok), s = parte(18, 2, ok), z = parte(21, 3, ok);
    // QDate and QTime check the ranges, such as month 13, 30 February or hour 24, which the digit
    // conversion alone lets through.
    const QDate data(a, m, dia);
    const QTime hora(h, n, s, z);
    if (!ok || !data.isValid() || !hora.isValid())
        leiaute::anotar(c, elemento, QStringLiteral("'%1' não é uma data").arg(t));
    else
        d = QDateTime(data, hora);
}

// Inverse of dataPorPosicao for writing: an invalid date becomes an empty text, which reads back
// as no date. Milliseconds are dropped.
QString dataEscrita(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

} // namespace

// Anything beyond the layout's length is cut off before the positions are read; a shorter line
// goes to the reader as it came. ANumero is the line's number in the file, kept for the error
// messages.
CnabRecordReader LinhaRetorno(const CnabRecordLayout& ALayout, const QString& ALinha, int ANumero) {
    return CnabRecordReader(ALayout, ALinha.size() > ALayout.length ? ALinha.left(ALayout.length) : ALinha,
                            ANumero);
}

// Joins the two fields of the issue moment: the date starts at midnight and a filled time replaces
// it, so "143005" gives 14:30:05 and a blank time leaves 00:00. A time that does not parse throws
// and stops the reading of the file, unlike an unknown code, which only raises an alert.
QDateTime EmissaoRetorno(const CnabRecordReader& r, int ANumero) {
    QDateTime emissao(r.date("dataEmissao"), QTime(0, 0));
    const QString hora = r.trimmed("horaEmissao");
    if (!hora.isEmpty()) {
        const QTime t = QTime::fromString(hora, QStringLiteral("HHmmss"));
        if (!t.isValid())
            throw ECampoPosicionalInvalido(ANumero, QStringLiteral("horaEmissao (posições 21 a 26)"), hora,
                                           QStringLiteral("não é uma hora (HHMMSS)"));
        emissao.setTime(t);
    }
    return emissao;
}

} // namespace issbarueri

// Decides by content, not by file name or caller, whether Arquivo holds XML or the answer text,
// and fills NFSe from either. An empty file or an XML without the note throws, so a return without
// exception means that a note was read from the XML or that the text's lines were gone through.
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
        // Arquivo itself is replaced, because IniciarLeitura takes no argument and works on the
        // reader's own content.
        Arquivo = texto.mid(inicio, fim - inicio + 1).toUtf8();
        bool ok = false;
        // The result comes out through the captured ok, since the lambda returns nothing.
        LerEmRascunho([this, &ok] {
            const TRUVeXmlNode* raiz = IniciarLeitura();
            tpXML = NFSe->tpXML = TtpXML::txmlNFSe;
            // The note's element, CompNfe (the root) or the download page's CompNfeServPrestado.
            const TRUVeXmlNode* comp = raiz;
            // Two nodes are tracked: no only proves that the note's inner element exists, and comp
            // is the base handed to LerXmlNfse. In the download page's form comp is reassigned
            // inside the nested call, so the root is not used as the base there.
            const TRUVeXmlNode* no = nullptr;
            namespace g = campos::issbarueri::Grupo;
            if (const TRUVeXmlNode* lista = la::filho(raiz, g::ListaNfeServPrestado))
                no = la::filho(la::filho(comp = la::filho(lista, g::CompNfeServPrestado), g::NfeServPrestado),
                               g::InfNfeServPrestado);
            else
                no = la::filho(la::filho(raiz, g::Nfe), g::InfNFe);
            if (!no)
                throw ERUVeNFSeException(
                    QStringLiteral("Arquivo XML sem a NFS-e (Nfe/InfNFe ou InfNfeServPrestado)."));
            // Must come before the document is cleared, as the nodes are read from it.
            ok = LerXmlNfse(comp);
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

namespace issbarueri {
namespace {

// What the answer file's rows leave to code (nfse_provider_issbarueri.registros).
const registro::Ganchos& ganchosRetorno() {
    // Built once and shared by all readers, so the lambdas capture nothing and reach the note, the
    // reader and the line through the context they are given.
    static const registro::Ganchos g = [] {
        using registro::Contexto;
        using registro::Ref;
        registro::Ganchos h;
        h.desconhecido([](const Contexto& c, const QString& campo, const QString& codigo) {
            // The cast is unchecked: this table may only be run with a TNFSeR_ISSBarueri as the
            // reader, which LerTexto ensures by passing itself.
            static_cast<TNFSeR_ISSBarueri*>(c.leitor)->AlertarCodigo(c.linha, campo, codigo);
        });
        h.valor("emissao", {},
                [](const Contexto& c, const CnabRecordReader& r, const char*) {
                    c.nota.DataEmissao = EmissaoRetorno(r, c.linha);
                })
            .conversao("tipoTributacao", {},
                       [](const Contexto& c, const QString& t, const Ref& r) {
                           // The provider's own table does the conversion. An unknown code leaves
                           // the member as it was and raises an alert; a blank one leaves it
                           // without an alert.
                           bool ok = false;
                           const TTipoTributacaoRPS v = c.provedor.StrToTipoTributacaoRPS(ok, t);
                           if (ok)
                               r.como<TTipoTributacaoRPS>() = v;
                           else if (!t.isEmpty())
                               static_cast<TNFSeR_ISSBarueri*>(c.leitor)->AlertarCodigo(
                                   c.linha, QStringLiteral("tipoTributacao (posição 65)"), t);
                       })
            .conversao("issRetido", {},
                       [](const Contexto&, const QString& t, const Ref& r) {
                           // Only "S" means retained; a blank or any other letter counts as
                           // normal, with no alert.
                           r.como<TnfseSituacaoTributaria>() = t == QLatin1String("S")
                                                                   ? TnfseSituacaoTributaria::stRetencao
                                                                   : TnfseSituacaoTributaria::stNormal;
                       })
            .conversao("situacaoNfse", {},
                       [](const Contexto&, const QString& t, const Ref& r) {
                           r.como<TStatusNFSe>() =
                               t == QLatin1String("C") ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
                       })
            .conversao("barras", {},
                       [](const Contexto&, const QString& t, const Ref& r) {
                           // The record is a single line, so line breaks travel as bars: "A|B"
                           // becomes two lines.
                           r.texto() = QString(t).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
                       })
            .valor("quantidade", {},
                   [](const Contexto& c, const CnabRecordReader& r, const char* id) {
                       const QString qtd = r.trimmed(id);
                       bool ok = true;
                       c.elemento<TItemServicoCollectionItem>().Quantidade =
                           qtd.isEmpty() ? 1 : qtd.toDouble(&ok);
                       if (!ok)
                           throw ECampoPosicionalInvalido(c.linha,
                                                          QStringLiteral("quantidade (posições 2 a 7)"), qtd,
                                                          QStringLiteral("não é um número"));
                   })
            .valor("descricao", {}, [](const Contexto& c, const CnabRecordReader& r, const char* id) {
                const QString descricao = r.trimmed(id);
                c.elemento<TItemServicoCollectionItem>().Descricao = leiaute::semQuebras(c, descricao);
                // Each service item overwrites the note's description, so with several items the
                // last one's stays.
                c.nota.Servico.Descricao = descricao;
            });
        return h;
    }();
    return g;
}

} // namespace
} // namespace issbarueri

// Walks the file line by line, the first character choosing the record. Lines starting with
// anything other than 1 to 4 are skipped.
void TNFSeR_ISSBarueri::LerTexto(const QString& ATexto) {
    using namespace issbarueri;
    TNFSe& x = *NFSe;
    const registro::Ganchos& g = ganchosRetorno();
    QStringList linhas = ATexto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // Counted from 1 with blank lines included, so the number in an error or alert matches the
        // line seen in a text editor.
        const int numero = i + 1;
        if (l.isEmpty())
            continue;
        switch (l.at(0).unicode()) {
        case u'1': {
            const qsizetype p = l.indexOf(QLatin1String("PMB002"));
            if (p >= 0)
                x.IdentificacaoRps.Numero = l.mid(p).remove(QStringLiteral("PMB002")).trimmed();
            // Positions 2 to 8 of the line, right after the record type.
            x.Prestador.IdentificacaoPrestador.InscricaoMunicipal = l.mid(1, 7).trimmed();
            break;
        }
        case u'2':
            registro::ler(registros::ligados::NfseRetorno, *this, Provider(), l, numero, x, g);
            // Cancelled with the cancellation's date.
            x.NfseCancelamento.Sucesso = x.NfseCancelamento.DataHora.isValid();
            break;
        case u'3': {
            TItemServicoCollectionItem& item = *x.Servico.ItemServico.New();
            registro::ler(registros::ligados::ItemRetorno, *this, Provider(), l, numero, x, g, &item);
            // The note has one rate while the items have one each, so the last item read decides
            // it.
            x.Servico.Valores.Aliquota = item.Aliquota;
            // Computed here, after the row is read, from quantity and unit price: 3 at 50.00 gives
            // 150.00, and a blank quantity gives the unit price itself.
            item.ValorTotal = item.Quantidade * item.ValorUnitario;
            break;
        }
        case u'4':
            // The other values are the first service item's.
            registro::ler(registros::ligados::outrosValoresRetorno, *this, Provider(), l, numero, x, g,
                          x.Servico.ItemServico.Count() > 0 ? x.Servico.ItemServico[0] : nullptr);
            break;
        default:
            break;
        }
    }
    // A retained ISS is the note's.
    TValores& v = x.Servico.Valores;
    // Done after the loop, when no later record can still change the retention or the ISS value.
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
        v.ValorIssRetido = v.ValorIss;
}

// Reports a code without stopping the reading; the line and field locate it, as in "Linha 3, campo
// tipoTributacao (posição 65)".
void TNFSeR_ISSBarueri::AlertarCodigo(int ALinha, const QString& ACampo, const QString& ACodigo) {
    alertar(QStringLiteral("Linha %1, campo %2").arg(ALinha).arg(ACampo),
            QStringLiteral("código desconhecido '%1'; o valor não foi lido").arg(ACodigo));
}

// Conversions that the XML layout refers to by name, each date with a writing and a reading side.
// Built once for all readers, hence the access through the context.
const leiaute::Ganchos& TNFSeR_ISSBarueri::Ganchos() {
    using namespace issbarueri;
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        h.conversao(
             "posicao", [](const Contexto&, const Ref& r) { return dataEscrita(r.data()); },
             [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
                 dataPorPosicao(c, la::texto(pai, f), f.tagTexto(), r.data());
             })
            .conversao(
                "emissaoRps", [](const Contexto&, const Ref& r) { return dataEscrita(r.data()); },
                [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
                    // The RPS's date, by position; the note read is of an RPS.
                    c.nota.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
                    // The "Rps/" prefix tells this date apart from others in the note left for an
                    // unreadable value.
                    dataPorPosicao(c, la::texto(pai, f), QStringLiteral("Rps/") + f.tagTexto(), r.data());
                })
            .tabela<TnfseSituacaoTributaria>("issRetido", campos::issbarueri::retencao::codigos::issRetido)
            .cpfCnpj(
                "cpfCnpjPrestador",
                [](const Contexto& c) -> QString& { return c.nota.Prestador.IdentificacaoPrestador.CpfCnpj; })
            .cpfCnpj("cpfCnpjTomador", [](const Contexto& c) -> QString& {
                return c.nota.Tomador.IdentificacaoTomador.CpfCnpj;
            });
        return h;
    }();
    return g;
}

// Expects the node that contains the note, as LerXml picks it, and does not check that the note is
// there. The status is set before the layout is read, and the return is true whatever the fields
// held.
bool TNFSeR_ISSBarueri::LerXmlNfse(const TRUVeXmlNode* ANode) {
    NFSe->SituacaoNfse = TStatusNFSe::snNormal;
    leiaute::ler(*this, ANode, campos::issbarueri::leiautes::nota, *NFSe, Ganchos());
    LerCampoLink();
    return true;
}

} // namespace talvex::nfse
