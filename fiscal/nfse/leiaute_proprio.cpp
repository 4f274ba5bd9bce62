#include "fiscal/nfse/leiaute_proprio.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/tom_ibge.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cstring>
#include <libxml/tree.h>
#include <vector>

namespace talvex::nfse::leiaute {

using namespace RUVeNFSeXConversao;

// The protected members of the layout classes the walk needs.
struct Acesso {
    static IRUVeNFSeXProvider& provedor(TNFSeWClass& w) { return w.Provider(); }
    static IRUVeNFSeXProvider& provedor(TNFSeRClass& r) { return r.Provider(); }
    static DecimalExato decimal(TNFSeRClass& r, const TRUVeXmlNode* no, const talvex::dfe::Campo& c,
                                const DecimalExato& atual) {
        return r.decimalLido(no, c, atual);
    }
    static int inteiro(TNFSeRClass& r, const TRUVeXmlNode* no, const talvex::dfe::Campo& c, int atual) {
        return r.inteiroLido(no, c, atual);
    }
    static QString semQuebras(TNFSeRClass& r, const QString& t) { return r.SemQuebras(t); }
    static void anotar(TNFSeRClass& r, const QString& e, const QString& m) { r.anotar(e, m); }
    static void alertar(TNFSeRClass& r, const QString& e, const QString& m) { r.alertar(e, m); }
    static void atribuirIssRetido(TNFSeRClass& r, const QString& codigo) { r.AtribuirIssRetido(codigo); }
    static QString comQuebras(TNFSeWClass& w, const QString& t) { return w.ComQuebras(t); }
    static QDateTime data(TNFSeRClass& r, const TRUVeXmlNode* no, const talvex::dfe::Campo& c,
                          const QDateTime& atual) {
        return r.dataLida(no, c, atual);
    }
};

void Ref::tipoErrado(const std::type_info& pedido) const {
    throw ERUVeNFSeException(QStringLiteral("O campo do leiaute é de outro tipo (%1) do que o pedido (%2).")
                                 .arg(QString::fromLatin1(enumerado ? enumerado->name() : "não enumerado"),
                                      QString::fromLatin1(pedido.name())));
}

void* Ref::de(Tipo t) const {
    if (tipo != t)
        throw ERUVeNFSeException(QStringLiteral("O campo do leiaute é de outro tipo do que o pedido."));
    return p;
}

Ganchos& Ganchos::conversao(const char* ANome, EscritaDoCampo e, Leitura l) {
    FConversoes[ANome] = {nullptr, std::move(l), std::move(e)};
    return *this;
}
Ganchos& Ganchos::grupoEscrito(const char* ANome, GrupoEscrito e) {
    return grupo(ANome, std::move(e), [](const Contexto&, const TRUVeXmlNode*) {});
}
Ganchos& Ganchos::escrito(const char* ANome, ValorEscrito e) {
    return valor(ANome, std::move(e), [](const Contexto&, const TRUVeXmlNode*, const talvex::dfe::Campo&) {});
}
Ganchos& Ganchos::escritoTexto(const char* ANome, std::function<QString(const Contexto&)> t) {
    FTextos[ANome] = t;
    return escrito(ANome, [t = std::move(t)](const Contexto& c, talvex::dfe::GrupoWriter& w,
                                             const talvex::dfe::Campo& f) { w.campo(f, t(c)); });
}
Ganchos& Ganchos::pecas(const char* ANome, MembroTexto m, const talvex::dfe::Campo* APecas, int AQuantas,
                        int ATamanho) {
    return valor(
        ANome,
        [m, APecas, AQuantas, ATamanho](const Contexto& c, talvex::dfe::GrupoWriter& w,
                                        const talvex::dfe::Campo&) {
            const QString t = m(c);
            for (int i = 0; i < AQuantas && (i == 0 || t.size() > i * ATamanho); ++i)
                w.campo(APecas[i], t.mid(i * ATamanho, ATamanho));
        },
        [m, APecas, AQuantas](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo&) {
            QString t;
            for (int i = 0; i < AQuantas; ++i)
                t += leitura_abrasf::texto(pai, APecas[i]);
            m(c) = semQuebras(c, t);
        });
}
namespace {
// The pieces of pedacosPorPalavra, in order.
QStringList cortadoPorPalavra(const QString& ATexto, int ATamanho) {
    QStringList r;
    const QString t = ATexto.trimmed();
    const auto branco = [&t](qsizetype i) { return t.at(i).isSpace(); };
    for (qsizetype i = 0; i < t.size();) {
        qsizetype fim = std::min<qsizetype>(i + ATamanho, t.size());
        if (fim < t.size()) {
            qsizetype c = fim;
            while (c > i + 1 && (branco(c - 1) || branco(c)))
                --c;
            if (c > i + 1)
                fim = c;
        }
        r << t.mid(i, fim - i);
        i = fim;
    }
    return r;
}
} // namespace
Ganchos& Ganchos::pedacosPorPalavra(const char* ANome, MembroTexto m, int ATamanho) {
    return valor(
        ANome,
        [m, ATamanho](const Contexto& c, talvex::dfe::GrupoWriter& w, const talvex::dfe::Campo& campo) {
            for (const QString& p : cortadoPorPalavra(m(c), ATamanho))
                w.campo(campo, p);
        },
        [m](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo) {
            const std::vector<const TRUVeXmlNode*> pedacos =
                talvex::dfe::filhosQualquerNs(pai, campo.tagTexto());
            QString t;
            for (const TRUVeXmlNode* p : pedacos)
                t += p->Content();
            if (!pedacos.empty())
                m(c) = semQuebras(c, t);
        });
}
Ganchos& Ganchos::lidoSePresente(const char* ANome, ValorLido l) {
    return lido(ANome,
                [l = std::move(l)](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f) {
                    if (leitura_abrasf::filho(pai, f.tag))
                        l(c, pai, f);
                });
}
Ganchos& Ganchos::textoDoCodigo(const char* ANome,
                                std::initializer_list<std::pair<const char*, const char*>> ACodigos) {
    std::vector<std::pair<QString, QString>> codigos;
    for (const auto& [codigo, texto] : ACodigos)
        codigos.emplace_back(QString::fromUtf8(codigo), QString::fromUtf8(texto));
    return conversao(
        ANome, Escrita(),
        [codigos](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            const QString t = leitura_abrasf::texto(pai, f);
            if (t.isEmpty())
                return;
            const auto k =
                std::find_if(codigos.begin(), codigos.end(), [&t](const auto& p) { return p.first == t; });
            if (k == codigos.end())
                codigoDesconhecido(c, f.tagTexto(), t);
            else
                r.texto() = k->second;
        });
}
Ganchos& Ganchos::escritoValor(const char* ANome, std::function<QVariant(const Contexto&)> v) {
    return escrito(ANome, [v = std::move(v)](const Contexto& c, talvex::dfe::GrupoWriter& w,
                                             const talvex::dfe::Campo& f) { w.campo(f, v(c)); });
}
Ganchos& Ganchos::derivado(const char* ANome, std::function<QVariant(const Contexto&)> v,
                           std::function<DecimalExato&(const Contexto&)> m) {
    return valor(
        ANome,
        [v = std::move(v)](const Contexto& c, talvex::dfe::GrupoWriter& w, const talvex::dfe::Campo& f) {
            w.campo(f, v(c));
        },
        [m = std::move(m)](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f) {
            DecimalExato& d = m(c);
            d = decimalLido(c, pai, f, d);
        });
}
namespace {
// The text of a field of several members (`= A + B join "SEP"`), joined as they are.
QString textoJunto(const LeiauteNo& n, const Contexto& c) {
    QStringList partes{n.membro(c.nota, c.item).texto()};
    for (Ref (*m)(TNFSe&, void*) : n.juntos)
        partes << m(c.nota, c.item).texto();
    return partes.join(QString::fromUtf8(n.separador));
}
// The members of such a field read from its text ATexto: split from the end at the separator's mark.
void textoSeparado(const LeiauteNo& n, const Contexto& c, QString ATexto) {
    const QString sep = QString::fromUtf8(n.separador);
    const QString marca = sep.trimmed().isEmpty() ? sep : sep.trimmed();
    std::vector<QString*> membros{&n.membro(c.nota, c.item).texto()};
    for (Ref (*m)(TNFSe&, void*) : n.juntos)
        membros.push_back(&m(c.nota, c.item).texto());
    bool cortado = false;
    for (std::size_t k = membros.size(); k-- > 1;) {
        const qsizetype corte = marca.isEmpty() ? -1 : ATexto.lastIndexOf(marca);
        if (corte < 0) {
            membros[k]->clear();
            continue;
        }
        *membros[k] = ATexto.mid(corte + marca.size()).trimmed();
        ATexto = ATexto.left(corte);
        cortado = true;
    }
    *membros[0] = cortado ? ATexto.trimmed() : ATexto;
}
} // namespace
Ganchos& Ganchos::lido(const char* ANome, ValorLido l) {
    return valor(
        ANome, [](const Contexto&, talvex::dfe::GrupoWriter&, const talvex::dfe::Campo&) {}, std::move(l));
}
namespace {
// A field bound to the member AMembro names, written as it is and read through ALer(c, pai, campo, atual).
template <class T, class L>
Ganchos& membroDe(Ganchos& g, const char* ANome, std::function<T&(const Contexto&)> AMembro, L ALer) {
    return g.valor(
        ANome,
        [AMembro](const Contexto& c, talvex::dfe::GrupoWriter& w, const talvex::dfe::Campo& f) {
            w.campo(f, AMembro(c));
        },
        [AMembro, ALer](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f) {
            T& v = AMembro(c);
            v = ALer(c, pai, f, v);
        });
}
} // namespace

Ganchos& Ganchos::texto(const char* ANome, MembroTexto m) {
    return membroDe<QString>(*this, ANome, std::move(m),
                             [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f,
                                const QString&) { return leitura_abrasf::texto(pai, f); });
}
Ganchos& Ganchos::decimal(const char* ANome, MembroDecimal m) {
    return membroDe<DecimalExato>(*this, ANome, std::move(m), decimalLido);
}
Ganchos& Ganchos::cpfCnpj(const char* ANome, MembroTexto m, bool ACpfPrimeiro) {
    return grupo(
        ANome, [m](const Contexto& c, const QString&) { return c.escritor->GerarCpfCnpj(m(c)); },
        [m, ACpfPrimeiro](const Contexto& c, const TRUVeXmlNode* no) {
            // Absent, the party has no document (as an absent text field).
            const auto texto = [no](const char* tag) {
                const TRUVeXmlNode* f = no ? leitura_abrasf::filho(no, tag) : nullptr;
                return f ? talvex::dfe::textoDe(f) : QString();
            };
            const QString a = texto(ACpfPrimeiro ? "Cpf" : "Cnpj");
            m(c) = a.isEmpty() ? texto(ACpfPrimeiro ? "Cnpj" : "Cpf") : a;
        });
}

namespace {

// A party's document: its CNPJ, or its CPF when the CNPJ is empty.
QString cnpjOuCpf(const TRUVeXmlNode* no, const talvex::dfe::Campo& ACnpj, const talvex::dfe::Campo& ACpf) {
    const QString a = leitura_abrasf::texto(no, ACnpj);
    return a.isEmpty() ? leitura_abrasf::texto(no, ACpf) : a;
}

} // namespace

Ganchos& Ganchos::cpfCnpj(const char* ANome, MembroTexto m, const talvex::dfe::Campo& ACnpj,
                          const talvex::dfe::Campo& ACpf) {
    const talvex::dfe::Campo* cnpj = &ACnpj;
    const talvex::dfe::Campo* cpf = &ACpf;
    return grupo(
        ANome,
        [m, cnpj, cpf](const Contexto& c, const QString& tag) {
            talvex::dfe::GrupoWriter g(*c.escritor, tag);
            g.anexar(c.escritor->AddNodeCNPJCPF(*cnpj, *cpf, talvex::text::onlyDigits(m(c))));
            return g.fechar();
        },
        [m, cnpj, cpf](const Contexto& c, const TRUVeXmlNode* no) {
            if (!no)
                return;
            m(c) = cnpjOuCpf(no, *cnpj, *cpf);
        });
}

Ganchos& Ganchos::documento(const char* ANome, MembroTexto m, const talvex::dfe::Campo& ACnpj,
                            const talvex::dfe::Campo& ACpf) {
    const talvex::dfe::Campo* cnpj = &ACnpj;
    const talvex::dfe::Campo* cpf = &ACpf;
    return valor(
        ANome,
        [m, cnpj, cpf](const Contexto& c, talvex::dfe::GrupoWriter& g, const talvex::dfe::Campo&) {
            g.anexar(c.escritor->AddNodeCNPJCPF(*cnpj, *cpf, m(c)));
        },
        [m, cnpj, cpf](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo&) {
            m(c) = cnpjOuCpf(pai, *cnpj, *cpf);
        });
}

Ganchos& Ganchos::dataEHora(const char* ANome, const talvex::dfe::Campo& AHora) {
    const talvex::dfe::Campo* hora = &AHora;
    return conversao(
        ANome, Escrita(),
        [hora](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo, const Ref& r) {
            const QString d = leitura_abrasf::texto(pai, campo), h = leitura_abrasf::texto(pai, *hora);
            QDateTime lida;
            if (respostaPropria::dataEHora(d, h, c.leitor->FusoDaCidade(), lida))
                r.data() = lida;
            else
                anotar(c, campo.tagTexto(),
                       QStringLiteral("'%1 %2' não é uma data e hora").arg(d.trimmed(), h.trimmed()));
        });
}

Ganchos& Ganchos::dataEm(const char* ANome, const char* AFormato, bool ALida) {
    const QString formato = QString::fromLatin1(AFormato);
    return conversao(ANome, Escrita([formato](const Contexto&, const Ref& r) {
                         const QDateTime& d = r.data();
                         return d.isValid() ? d.toString(formato) : QString();
                     }),
                     [formato, ALida](const Contexto& c, const TRUVeXmlNode* pai,
                                      const talvex::dfe::Campo& campo, const Ref& r) {
                         const QString t = leitura_abrasf::texto(pai, campo).trimmed();
                         if (!ALida || t.isEmpty())
                             return;
                         const QDate d = QDate::fromString(t, formato);
                         if (d.isValid())
                             r.data() = QDateTime(d, QTime(0, 0), c.leitor->FusoDaCidade());
                         else
                             anotar(
                                 c, campo.tagTexto(),
                                 QStringLiteral("'%1' não é uma data (%2)")
                                     .arg(t, formato.toLower().replace(QLatin1Char('y'), QLatin1Char('a'))));
                     });
}

void tabelaDoTipo(const TabelaCodigos& ATabela, const std::type_info& ATipo) {
    if (!ATabela.tipo || *ATabela.tipo != ATipo)
        throw ERUVeNFSeException(
            QStringLiteral("%1:%2: a tabela de códigos %3 não é do tipo do campo (%4).")
                .arg(QString::fromLatin1(ATabela.origem))
                .arg(ATabela.linha)
                .arg(QString::fromLatin1(ATabela.nome), QString::fromLatin1(ATipo.name())));
}

int codigoTolerado(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                   const TabelaCodigos& ATabela, int AAtual, const char* AOQue) {
    if (!leitura_abrasf::filho(APai, ACampo.tag))
        return AAtual;
    const QString texto = leitura_abrasf::texto(APai, ACampo);
    bool ok = false;
    const int lido = ATabela.valor(ok, texto);
    if (ok)
        return lido;
    QStringList codigos;
    for (int i = 0; i < ATabela.quantidade; ++i)
        codigos << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(ATabela.linhas[i].codigo),
                                                 QString::fromUtf8(ATabela.linhas[i].descricao));
    const QString atual = ATabela.descricao(AAtual);
    Acesso::alertar(*c.leitor, ACampo.tagTexto(),
                    QStringLiteral("'%1' não é %2; %3 ficou %4")
                        .arg(texto.trimmed(), codigos.join(QStringLiteral(" nem ")), QString::fromUtf8(AOQue),
                             atual.isEmpty() ? ATabela.descricao(ATabela.linhas[0].valor) : atual));
    return AAtual;
}
int codigoLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
               const std::function<int(bool&, const QString&)>& ADeTexto, int AAtual) {
    if (!emitida(c))
        return leitura_abrasf::codigo(APai, ACampo, ADeTexto, AAtual);
    const QString t = leitura_abrasf::texto(APai, ACampo);
    if (t.isEmpty())
        return AAtual;
    bool ok = false;
    const int v = ADeTexto(ok, t);
    if (ok)
        return v;
    codigoDesconhecido(c, ACampo.tagTexto(), t);
    return AAtual;
}

QString codigoExato(const TabelaCodigos& ATabela, int AValor, const talvex::dfe::Campo& ACampo) {
    for (int i = 0; i < ATabela.quantidade; ++i)
        if (ATabela.linhas[i].valor == AValor && ATabela.linhas[i].sentido != Codigo::SoLido)
            return QString::fromUtf8(ATabela.linhas[i].codigo);
    throw ERUVeNFSeException(QStringLiteral("O valor %1 de %2 não tem código na tabela %3 (%4:%5): nada "
                                            "foi gerado.")
                                 .arg(QString::number(AValor), ACampo.tagTexto(),
                                      QString::fromUtf8(ATabela.nome), QString::fromUtf8(ATabela.origem),
                                      QString::number(ATabela.linha)));
}

QString textoLido(const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo) {
    return leitura_abrasf::texto(APai, ACampo);
}

bool elementoPresente(const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo) {
    return leitura_abrasf::filho(APai, ACampo.tag) != nullptr;
}

Ganchos& Ganchos::condicao(const char* ANome, Condicao c) {
    FCondicoes[ANome] = std::move(c);
    return *this;
}
Ganchos& Ganchos::conversao(const char* ANome, Escrita e, Leitura l) {
    FConversoes[ANome] = {std::move(e), std::move(l), nullptr};
    return *this;
}
Ganchos& Ganchos::grupo(const char* ANome, GrupoEscrito e, GrupoLido l) {
    FGrupos[ANome] = {std::move(e), std::move(l)};
    return *this;
}
Ganchos& Ganchos::valor(const char* ANome, ValorEscrito e, ValorLido l) {
    FValores[ANome] = {std::move(e), std::move(l)};
    return *this;
}

namespace {
template <class M> const typename M::mapped_type* achar(const M& m, const char* nome) {
    const auto i = m.find(nome);
    return i == m.end() ? nullptr : &i->second;
}
} // namespace

const Ganchos::Condicao* Ganchos::condicaoDe(const char* ANome) const {
    return achar(FCondicoes, ANome);
}
const Ganchos::Conversao* Ganchos::conversaoDe(const char* ANome) const {
    return achar(FConversoes, ANome);
}
const Ganchos::Grupo* Ganchos::grupoDe(const char* ANome) const {
    return achar(FGrupos, ANome);
}
const Ganchos::Valor* Ganchos::valorDe(const char* ANome) const {
    return achar(FValores, ANome);
}
Ganchos& Ganchos::ocorrencias(const char* ANome, Ocorrencias o) {
    FOcorrencias[ANome] = std::move(o);
    return *this;
}
const Ganchos::Ocorrencias* Ganchos::ocorrenciasDe(const char* ANome) const {
    return achar(FOcorrencias, ANome);
}
const Ganchos::TextoEscrito* Ganchos::textoEscritoDe(const char* ANome) const {
    return achar(FTextos, ANome);
}

namespace {

namespace la = leitura_abrasf;

// Whether a node goes through the walker's own conversion of that name.
bool convertidoPor(const LeiauteNo& n, const char* ANome) {
    return n.conversao && std::strcmp(n.conversao, ANome) == 0;
}

// The conversion "sePresente": the member by its type both ways, read only when its element is there (a
// member two rows hold, each present in another form of the document, is not emptied by the absent one).
bool sePresente(const LeiauteNo& n) {
    return convertidoPor(n, "sePresente");
}

// The conversion "positivo": an amount above zero written by its type, any other as an empty element; read
// by its type.
bool positivo(const LeiauteNo& n) {
    return convertidoPor(n, "positivo");
}

// The conversion "aliquotaDoEscritor": a rate written in the writer's format of rates (its kind, the row's
// size) and as its AjustarAliquota makes it (a fraction as a percentage, divided by 100 where the city asks);
// read by its row's kind (the shared conversion's reading).
bool aliquotaDoEscritor(const LeiauteNo& n) {
    return convertidoPor(n, "aliquotaDoEscritor");
}

// The conversion "aliquotaNoFormato": a rate written in the writer's format of rates (its kind, the row's
// size) as the note holds it, neither made a percentage nor divided; read by its row's kind.
bool aliquotaNoFormato(const LeiauteNo& n) {
    return convertidoPor(n, "aliquotaNoFormato");
}

// The conversion "fracaoDeUm": a rate (a percentage member) written as the fraction of one by its row's
// kind, read back as a percentage.
bool fracaoDeUm(const LeiauteNo& n) {
    return convertidoPor(n, "fracaoDeUm");
}

// The conversion "zeroNenhum": a number the city writes as zero for none (a note's number it fills in, a
// note replaced): the text's whole number written, a text that is none alerted as invalid and written as
// zero; read, zero is no number.
bool zeroNenhum(const LeiauteNo& n) {
    return convertidoPor(n, "zeroNenhum");
}

// The conversion "digitado": a free text written as it was typed, its accents and blanks kept and its line
// breaks the city's mark (the writer's options changed for that element alone); read without the city's
// line breaks.
bool digitado(const LeiauteNo& n) {
    return convertidoPor(n, "digitado");
}

// A group of no element (`. when COND`): its nodes straight in the parent, under its condition.
bool transparente(const LeiauteNo& n) {
    return n.grupo && !n.vagas && std::strcmp(n.grupo, ".") == 0;
}

// A field's element written empty, as a text of its row's lengths.
void vazio(talvex::dfe::GrupoWriter& pai, const talvex::dfe::Campo& row) {
    pai.campo(row.comTipo(TRUVeTipoCampo::tcStr, row.max), QString(), 1);
}

// A free text whose line breaks go as the city's mark ("linhasDaCidade"; "quebrasDaCidade": the writer's
// mark for one too), read without the city's marks.
void quebrasDaCidade(Ganchos& g) {
    const auto ler = [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f,
                        const Ref& r) { r.texto() = semQuebras(c, la::texto(pai, f)); };
    const auto linhas = [](const Contexto& c, const QString& t) {
        const QString marca = c.provedor.GetConfigGeral().QuebradeLinha;
        return QString(t).replace(QStringLiteral("\r\n"), marca).replace(QLatin1Char('\n'), marca);
    };
    g.conversao(
         "linhasDaCidade", [linhas](const Contexto& c, const Ref& r) { return linhas(c, r.texto()); }, ler)
        .conversao(
            "quebrasDaCidade",
            [linhas](const Contexto& c, const Ref& r) { return linhas(c, comQuebras(c, r.texto())); }, ler);
}

// A link the city escapes twice ("semAmp": written as it is, read with "&amp;" undone) and a document
// read only when its element stands ("digitosPresentes": written as its digits).
void textosDaCidade(Ganchos& g) {
    g.conversao(
         "semAmp", [](const Contexto&, const Ref& r) { return r.texto(); },
         [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
             r.texto() = la::semAmp(la::texto(pai, f));
         })
        .conversao(
            "digitosPresentes",
            [](const Contexto&, const Ref& r) { return talvex::text::onlyDigits(r.texto()); },
            [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                if (la::filho(pai, f.tag))
                    r.texto() = la::texto(pai, f);
            });
}

// The dates as the municipal layouts write them (dd/mm/yyyy, the time left out), read in the city's zone with
// or without a time ("dataBrasileiraIso": an ISO date-time too); and the nodes only read ("lido": never
// written).
void datasBrasileiras(Ganchos& g) {
    // A text row gets the city's form; a date row the date, which the writer puts in the row's form.
    const auto escrita = [](const Contexto&, const talvex::dfe::Campo& f, const Ref& r) {
        const bool texto = f.tipo == TRUVeTipoCampo::tcStr;
        return r.data().isValid()
                   ? r.data().toString(texto ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("yyyy-MM-dd"))
                   : QString();
    };
    g.conversao("dataBrasileira", escrita,
                [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                    r.data() = dataBrasileiraLida(c, pai, f, r.data(), false);
                })
        .conversao("dataBrasileiraIso", escrita,
                   [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                       r.data() = dataBrasileiraLida(c, pai, f, r.data(), true);
                   })
        .condicao("lido", [](const Contexto&) { return false; });
}

// The city codes some layouts write as TOM codes.
void codigosTom(Ganchos& g) {
    g.conversao(
        "tom", [](const Contexto&, const Ref& r) { return tomDoIbge(r.texto()); },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            r.texto() = ibgeDoTom(c, la::texto(pai, f), f.tagTexto());
        });
}

// A member written by its type and never read ("escrito": what the document sends but the note keeps
// elsewhere, read by another row or not at all).
void soEscritos(Ganchos& g) {
    g.conversao("escrito", Ganchos::Escrita(),
                [](const Contexto&, const TRUVeXmlNode*, const talvex::dfe::Campo&, const Ref&) {});
    // The element's place in its list, from 1 (the number of an item or an instalment), never read.
    g.escrito("posicao", [](const Contexto& c, talvex::dfe::GrupoWriter& w, const talvex::dfe::Campo& f) {
        w.campo(f, c.posicao + 1);
    });
}

// A date-time written by its type and read as an instant ("instante": the ISO forms, in the city's zone when
// it carries no offset; absent, the member kept; a text that is none noted with its element).
void instantes(Ganchos& g) {
    g.conversao("instante", Ganchos::Escrita(),
                [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                    r.data() = instanteLido(c, pai, f, r.data());
                });
}

// A whole number that may be negative ("comSinal": a city's codes such as "-2"), written as its number and
// read strictly: an optional minus and digits, an empty text 0 as the reader's whole numbers, another text
// noted with its element and the member kept.
void inteirosComSinal(Ganchos& g) {
    g.conversao(
        "comSinal",
        [](const Contexto&, const Ref& r) {
            return QString::number(*static_cast<int*>(r.de(Ref::Tipo::Inteiro)));
        },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            int& v = *static_cast<int*>(r.de(Ref::Tipo::Inteiro));
            const QString t = la::texto(pai, f);
            static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,9}$"));
            if (t.isEmpty())
                v = 0;
            else if (numero.match(t).hasMatch())
                v = t.toInt();
            else
                anotar(c, f.tagTexto(), QStringLiteral("'%1' não é um número inteiro").arg(t));
        });
}

// A flag written as JSON true/false ("booleano", a TnfseSimNao member on a tcBool row): read strictly, an
// empty or absent element keeping the member, any text but true/false unknown (desconhecido).
void booleanos(Ganchos& g) {
    g.conversao(
        "booleano",
        [](const Contexto&, const Ref& r) {
            return QString::fromLatin1(r.como<TnfseSimNao>() == TnfseSimNao::snSim ? "true" : "false");
        },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            const QString t = la::texto(pai, f);
            if (t == QLatin1String("true") || t == QLatin1String("false"))
                r.como<TnfseSimNao>() = t == QLatin1String("true") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
            else if (!t.isEmpty())
                desconhecido(c, f.tagTexto(), QStringLiteral("'%1' não é true nem false").arg(t));
        });
}

// What a note read derives from its amounts, as field hooks only read (their element's text not weighed,
// present or not), each where the amounts it sums are read before it: "totalDerivado" the note's total (the
// services less both discounts), "retencoesDerivadas" the federal retentions (the five withheld taxes).
void totaisLidos(Ganchos& g) {
    g.lido("totalDerivado", [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
         TValores& v = c.nota.Servico.Valores;
         v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
     }).lido("retencoesDerivadas", [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
        TValores& v = c.nota.Servico.Valores;
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    });
}

// The note's net value and tax base derived from the amounts read before them, as field hooks only read:
// "liquidoDerivado" the services less the federal retentions, the deductions, both discounts and the ISS
// withheld; "baseDerivada" the services less the deductions and the unconditional discount.
void liquidoEBaseLidos(Ganchos& g) {
    g.lido("liquidoDerivado", [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
         TValores& v = c.nota.Servico.Valores;
         v.ValorLiquidoNfse =
             v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.DescontoCondicionado +
                                v.DescontoIncondicionado + v.ValorIssRetido);
     }).lido("baseDerivada", [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
        TValores& v = c.nota.Servico.Valores;
        v.BaseCalculo = v.ValorServicos - (v.ValorDeducoes + v.DescontoIncondicionado);
    });
}

// A note cancelled by its cancellation's date, as a field hook only read ("cancelada").
void canceladaLida(Ganchos& g) {
    g.lido("cancelada", [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f) {
        c.nota.NfseCancelamento.Sucesso = !la::texto(pai, f).isEmpty();
        if (c.nota.NfseCancelamento.Sucesso)
            c.nota.SituacaoNfse = TStatusNFSe::snCancelado;
    });
}

// The parties' cities completed from the codes read before them, as field hooks only read:
// "cidadeDoPrestador" and "cidadeDoTomador" give the address its city's name from its code (the name read
// replaced), and its state when none was read, wherever their group stands.
void cidadesCompletadas(Ganchos& g) {
    g.lido("cidadeDoPrestador",
           cidadeDoCodigo([](const Contexto& c) -> TEndereco& { return c.nota.Prestador.Endereco; }, true))
        .lido("cidadeDoTomador",
              cidadeDoCodigo([](const Contexto& c) -> TEndereco& { return c.nota.Tomador.Endereco; }, true));
}

// A value a second element gives only when it has one ("seDado": a text read only when its element holds
// one, absent or empty keeping what an earlier row read; written as it is), and an amount several elements
// give in parts ("somado": read strictly and added to what the rows before it read; written by its type).
void lidosSeDados(Ganchos& g) {
    g.conversao(
         "seDado", [](const Contexto&, const Ref& r) { return r.texto(); },
         [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
             if (const QString t = la::texto(pai, f); !t.isEmpty())
                 r.texto() = t;
         })
        .conversao("somado", Ganchos::Escrita(),
                   [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                       r.decimal() = r.decimal() + decimalLido(c, pai, f, DecimalExato(0));
                   });
}

// The service item in the writer's format of the list ("itemNoFormato": AjustarCodigoItemServico by its
// FormatoItemListaServico), read back as the city gives it (its element's text, none when absent).
void itensNoFormato(Ganchos& g) {
    g.conversao(
        "itemNoFormato",
        [](const Contexto& c, const Ref& r) {
            return TNFSeWClass::AjustarCodigoItemServico(r.texto(), c.escritor->FormatoItemListaServico);
        },
        [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            r.texto() = la::texto(pai, f);
        });
}

// A text the city gives split over elements ("apendado": written as it is, read appended to what the rows
// before it read; an absent element adds nothing): an area code's element before its number's.
void textosApendados(Ganchos& g) {
    g.conversao(
        "apendado", [](const Contexto&, const Ref& r) { return r.texto(); },
        [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            r.texto() += la::texto(pai, f);
        });
}

// A text the city gives in two elements read as one, a blank between them ("apendadoComBranco": written as it
// is, read after what the rows before it read, the blanks around the whole off): a street's kind, its name.
void textosApendadosComBranco(Ganchos& g) {
    g.conversao(
        "apendadoComBranco", [](const Contexto&, const Ref& r) { return r.texto(); },
        [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            r.texto() = (r.texto() + QLatin1Char(' ') + la::texto(pai, f)).trimmed();
        });
}

// A service line's total ("totalDoItem", a field hook only read inside the repeat over the service items,
// after the line's unit value and quantity): the unit value times the quantity.
// A city's IBGE code the city gives without the zeros inside it ("municipioCompletado": its digits written;
// read, a code of fewer than seven digits is the state's two and the rest made five, "51103" 5100103; a code
// that is no number kept as it came and told, never made a city).
void itensEMunicipios(Ganchos& g) {
    g.lido("totalDoItem", [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo& f) {
        if (!c.item)
            throw ERUVeNFSeException(
                QStringLiteral("totalDoItem lido fora da lista de itens (%1).").arg(f.tagTexto()));
        TItemServicoCollectionItem& it = c.elemento<TItemServicoCollectionItem>();
        it.ValorTotal = it.ValorUnitario * it.Quantidade;
    });
    // The service item's description looked up from the item read before it ("descricaoDoItem", only read).
    g.lido("descricaoDoItem", [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
        TDadosServico& s = c.nota.Servico;
        s.xItemListaServico = c.leitor->BuscarDescricaoServico(s.ItemListaServico);
    });
    g.conversao(
        "municipioCompletado",
        [](const Contexto&, const Ref& r) { return talvex::text::onlyDigits(r.texto()); },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            const QString t = la::texto(pai, f);
            r.texto() = t;
            if (t.isEmpty() || t.size() > 6)
                return;
            if (talvex::text::onlyDigits(t) != t)
                return desconhecido(c, f.tagTexto(),
                                    QStringLiteral("'%1' não é o código de um município").arg(t));
            r.texto() = t.left(2) + QStringLiteral("%1").arg(t.mid(2).toInt(), 5, 10, QLatin1Char('0'));
        });
}

// A country (the model's whole-number code) by its two-letter ISO code ("siglaPais"): written as it, read
// back by it, blanks aside; an empty element keeps the member, a code the table does not know is told
// (codigoDesconhecido).
void siglasDePais(Ganchos& g) {
    g.conversao(
        "siglaPais",
        [](const Contexto&, const Ref& r) {
            return CodigoPaisToSiglaISO2(*static_cast<int*>(r.de(Ref::Tipo::Inteiro)));
        },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            const QString t = la::texto(pai, f).trimmed();
            if (const int pais = SiglaISO2ToCodigoPais(t))
                *static_cast<int*>(r.de(Ref::Tipo::Inteiro)) = pais;
            else if (!t.isEmpty())
                codigoDesconhecido(c, f.tagTexto(), t);
        });
}

// A free text a second element gives only when it has one ("semQuebrasSeDado": written as it is, read
// without the city's line breaks only when its element holds a text, absent or empty keeping what a row
// before it read): a text the city nests inside the element of the first.
void textosSemQuebrasSeDados(Ganchos& g) {
    g.conversao(
        "semQuebrasSeDado", [](const Contexto&, const Ref& r) { return r.texto(); },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            if (const QString t = la::texto(pai, f); !t.isEmpty())
                r.texto() = semQuebras(c, t);
        });
}

Ganchos fazerComuns() {
    Ganchos g;
    canceladaLida(g);
    totaisLidos(g);
    liquidoEBaseLidos(g);
    booleanos(g);
    datasBrasileiras(g);
    inteirosComSinal(g);
    codigosTom(g);
    g.conversao(
        "digitos",
        [](const Contexto&, const Ref& r) { return talvex::text::onlyDigits(*static_cast<QString*>(r.p)); },
        [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& c, const Ref& r) {
            *static_cast<QString*>(r.p) = la::texto(pai, c);
        });
    using P = IRUVeNFSeXProvider;
    g.codigos<TnfseSimNao>("simNao", &P::SimNaoToStr, &P::StrToSimNao)
        .codigos<TTipoRPS>("tipoRps", &P::TipoRPSToStr, &P::StrToTipoRPS)
        .codigos<TnfseRegimeEspecialTributacao>("regimeEspecial", &P::RegimeEspecialTributacaoToStr,
                                                &P::StrToRegimeEspecialTributacao)
        .codigos<TnfseExigibilidadeISS>("exigibilidade", &P::ExigibilidadeISSToStr, &P::StrToExigibilidadeISS)
        .codigos<TnfseResponsavelRetencao>("responsavelRetencao", &P::ResponsavelRetencaoToStr,
                                           &P::StrToResponsavelRetencao)
        .codigos<TnfseSituacaoTributaria>("situacaoTributaria", &P::SituacaoTributariaToStr,
                                          &P::StrToSituacaoTributaria)
        .codigos<TStatusRPS>("statusRps", &P::StatusRPSToStr, &P::StrToStatusRPS)
        .codigos<TtpRetPisCofins>("retencaoPisCofins", tpRetPisCofinsToStr, StrTotpRetPisCofins, true);
    g.conversao(
         "semQuebras", [](const Contexto&, const Ref& r) { return r.texto(); },
         [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
             r.texto() = semQuebras(c, la::texto(pai, f));
         })
        .conversao(
            "presente", [](const Contexto&, const Ref& r) { return r.texto(); },
            [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                if (la::filho(pai, f.tag))
                    r.texto() = la::texto(pai, f);
            })
        .conversao(
            "quebras", [](const Contexto& c, const Ref& r) { return comQuebras(c, r.texto()); },
            [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                r.texto() = semQuebras(c, la::texto(pai, f));
            })
        .conversao(
            "itemServico", [](const Contexto&, const Ref& r) { return talvex::text::onlyDigits(r.texto()); },
            [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                r.texto() = c.leitor->CompletarItemListaServico(la::texto(pai, f));
            });
    quebrasDaCidade(g);
    textosDaCidade(g);
    soEscritos(g);
    // The writer's access key and password: written, not read.
    g.escritoTexto("chaveAcesso", [](const Contexto& c) { return c.escritor->ChaveAcesso; });
    g.escritoTexto("senha", [](const Contexto& c) { return c.escritor->Senha; });
    instantes(g);
    // Written by the walker itself (fracaoDeUm and zeroNenhum above); read back here.
    g.conversao("fracaoDeUm", Ganchos::Escrita(),
                [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                    DecimalExato& d = r.decimal();
                    d = DecimalExato(double(decimalLido(c, pai, f, DecimalExato(double(d) / 100))) * 100.0);
                });
    g.conversao("zeroNenhum", Ganchos::Escrita(),
                [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                    const QString t = la::texto(pai, f).trimmed();
                    r.texto() = t == QLatin1String("0") ? QString() : t;
                });
    // Written by the walker itself (aliquotaDoEscritor above); read as the row's amount.
    g.conversao("aliquotaDoEscritor", Ganchos::Escrita(),
                [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                    r.decimal() = decimalLido(c, pai, f, r.decimal());
                });
    g.conversao("aliquotaNoFormato", Ganchos::Escrita(), g.conversaoDe("aliquotaDoEscritor")->ler);
    // Written by the walker itself (digitado above); read without the city's line breaks.
    g.conversao("digitado", Ganchos::Escrita(), g.conversaoDe("semQuebras")->ler);
    g.valor(
        "issRetido",
        [](const Contexto& c, talvex::dfe::GrupoWriter& w, const talvex::dfe::Campo& campo) {
            w.campo(campo, c.provedor.SituacaoTributariaToStr(c.nota.Servico.Valores.IssRetido));
        },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo) {
            atribuirIssRetido(c, la::texto(pai, campo));
        });
    g.valor(
        "dataEmissaoRps",
        [](const Contexto& c, talvex::dfe::GrupoWriter& w, const talvex::dfe::Campo& campo) {
            w.campo(campo, QVariant(c.nota.DataEmissao));
        },
        [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo) {
            TNFSe& x = c.nota;
            x.DataEmissaoRps = dataLida(c, pai, campo, x.DataEmissaoRps);
            if (x.tpXML == TtpXML::txmlRPS)
                x.DataEmissao = x.DataEmissaoRps;
        });
    // A text read only when its element holds one: several elements of one member read in turn, the first
    // of them to give a text read last.
    g.conversao(
        "comTexto", [](const Contexto&, const Ref& r) { return r.texto(); },
        [](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
            if (const QString t = la::texto(pai, f); !t.isEmpty())
                r.texto() = t;
        });
    // Only read: a flag of an amount the city gives in its place, yes when the amount is above zero (read
    // strictly); the element absent, the flag kept.
    g.conversao("simSeAcimaDeZero", Ganchos::Escrita(),
                [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                    if (la::filho(pai, f.tag))
                        r.como<TnfseSimNao>() = decimalLido(c, pai, f, DecimalExato()) > 0
                                                    ? TnfseSimNao::snSim
                                                    : TnfseSimNao::snNao;
                });
    cidadesCompletadas(g);
    lidosSeDados(g);
    itensNoFormato(g);
    textosApendados(g);
    textosApendadosComBranco(g);
    itensEMunicipios(g);
    // The note's situation by the code read before it ("situacaoPeloCodigo", only read): -8 a normal note,
    // -2 a cancelled one; any other code leaves the situation as it was.
    g.lido("situacaoPeloCodigo", [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
        if (c.nota.Situacao == -8)
            c.nota.SituacaoNfse = TStatusNFSe::snNormal;
        else if (c.nota.Situacao == -2)
            c.nota.SituacaoNfse = TStatusNFSe::snCancelado;
    });
    g.conversao("diaOuInstante", Ganchos::Escrita(),
                [](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
                    r.data() = diaOuInstanteLido(c, pai, f);
                });
    siglasDePais(g);
    textosSemQuebrasSeDados(g);
    return g;
}

[[noreturn]] void semDono(const Leiaute& l, const LeiauteNo& n, const char* oQue, const char* nome) {
    throw ERUVeNFSeException(
        QStringLiteral("%1:%2: o leiaute %5 usa %3 \"%4\", que o provedor não define.")
            .arg(QString::fromUtf8(l.origem))
            .arg(n.linha)
            .arg(QString::fromUtf8(oQue), QString::fromUtf8(nome), QString::fromUtf8(l.nome)));
}

// The end of the node at i: the first node after it that is not below it.
int fim(const Leiaute& l, int i) {
    int j = i + 1;
    while (j < l.quantidade && l.nos[j].nivel > l.nos[i].nivel)
        ++j;
    return j;
}

// A group's element as written: the first of its names ("a|b").
QString tagDo(const LeiauteNo& n) {
    return n.grupo ? QString::fromUtf8(n.grupo).section(QLatin1Char('|'), 0, 0)
                   : QString::fromLatin1(n.campo->tag);
}

// A group's element as read: the first of its names present ("." the parent itself: the city left the group
// out and wrote its elements in the parent).
const TRUVeXmlNode* grupoLido(const TRUVeXmlNode* APai, const char* AGrupo) {
    const QString nomes = QString::fromUtf8(AGrupo);
    if (!nomes.contains(QLatin1Char('|')))
        return la::filho(APai, AGrupo);
    for (const QString& nome : nomes.split(QLatin1Char('|'))) {
        if (nome == QLatin1String("."))
            return APai;
        if (const TRUVeXmlNode* f = la::filho(APai, nome.toUtf8().constData()))
            return f;
    }
    return nullptr;
}

bool numerico(const talvex::dfe::Campo& c) {
    using T = TRUVeTipoCampo;
    switch (c.tipo) {
    case T::tcDe1:
    case T::tcDe2:
    case T::tcDe3:
    case T::tcDe4:
    case T::tcDe5:
    case T::tcDe6:
    case T::tcDe7:
    case T::tcDe8:
    case T::tcDe10:
    case T::tcInt:
        return true;
    default:
        return false;
    }
}

struct Passeio {
    const Leiaute& l;
    const Ganchos& g;

    bool vale(const LeiauteNo& n, const Contexto& c) const {
        if (n.quando)
            return n.quando(c.nota, c.item);
        if (!n.condicao)
            return true;
        const Ganchos::Condicao* f = g.condicaoDe(n.condicao);
        if (!f)
            f = conversoesComuns().condicaoDe(n.condicao);
        if (!f)
            semDono(l, n, "a condição", n.condicao);
        return (*f)(c);
    }
    // `readif named [not] NAME`: whether the field is read, by the provider's condition of that name.
    bool lidoPelaCondicao(const LeiauteNo& n, const Contexto& c) const {
        if (!n.lidoSeNomeada)
            return true;
        const Ganchos::Condicao* f = g.condicaoDe(n.lidoSeNomeada);
        if (!f)
            f = conversoesComuns().condicaoDe(n.lidoSeNomeada);
        if (!f)
            semDono(l, n, "a condição da leitura", n.lidoSeNomeada);
        return (*f)(c) != n.lidoSeNegada;
    }
    const Ganchos::Conversao* conversao(const LeiauteNo& n) const {
        if (!n.conversao)
            return nullptr;
        const Ganchos::Conversao* c = g.conversaoDe(n.conversao);
        if (!c)
            c = conversoesComuns().conversaoDe(n.conversao);
        if (!c)
            semDono(l, n, "a conversão", n.conversao);
        return c;
    }
    const Ganchos::Grupo& grupo(const LeiauteNo& n) const {
        const Ganchos::Grupo* h = g.grupoDe(n.gancho);
        if (!h)
            semDono(l, n, "o gancho do grupo", n.gancho);
        return *h;
    }
    const Ganchos::Valor& valor(const LeiauteNo& n) const {
        const Ganchos::Valor* h = g.valorDe(n.gancho);
        if (!h)
            h = conversoesComuns().valorDe(n.gancho);
        if (!h)
            semDono(l, n, "o gancho do campo", n.gancho);
        return *h;
    }

    // --- writing ---

    bool acimaDeZero(const LeiauteNo& n, const Ref& r) const {
        switch (r.tipo) {
        case Ref::Tipo::Decimal:
            return r.decimal() > 0;
        case Ref::Tipo::Real:
            return *static_cast<double*>(r.p) > 0;
        case Ref::Tipo::Inteiro:
            return *static_cast<int*>(r.p) > 0;
        default:
            semDono(l, n, "a conversão de um número", n.campo->tag);
        }
    }

    // Whether a member has a value, as `default` weighs it.
    bool comValor(const LeiauteNo& n, const Ref& r) const {
        switch (r.tipo) {
        case Ref::Tipo::Texto:
            return presente(r.texto());
        case Ref::Tipo::Data:
            return presente(r.data());
        case Ref::Tipo::Decimal:
            return presente(r.decimal());
        case Ref::Tipo::Inteiro:
            return presente(*static_cast<int*>(r.p));
        case Ref::Tipo::Real:
            return presente(*static_cast<double*>(r.p));
        case Ref::Tipo::Enumerado:
            break;
        }
        semDono(l, n, "o valor padrão de um código", n.campo->tag);
    }

    // The node of a member without a value written as its default, a constant.
    static LeiauteNo comoPadrao(const LeiauteNo& n) {
        LeiauteNo k = n;
        k.constante = n.padrao;
        k.padrao = nullptr;
        return k;
    }

    void campo(talvex::dfe::GrupoWriter& pai, const LeiauteNo& n, const Contexto& c) const {
        // The occurrences the writer sets for the element (`occurs NAME`): the row under that rule.
        if (n.ocorrencias) {
            const Ganchos::Ocorrencias* o = g.ocorrenciasDe(n.ocorrencias);
            if (!o)
                semDono(l, n, "as ocorrências do campo", n.ocorrencias);
            talvex::dfe::Campo row = *n.campo;
            row.ocorrenciasMin = (*o)(c);
            LeiauteNo k = n;
            k.campo = &row;
            k.ocorrencias = nullptr;
            return campo(pai, k, c);
        }
        if (n.padrao && !comValor(n, n.membro(c.nota, c.item)))
            return campo(pai, comoPadrao(n), c);
        const talvex::dfe::Campo& row = *n.campo;
        if (n.constante) {
            const QString t = QString::fromUtf8(n.constante);
            if (numerico(row))
                pai.campo(row, t.toDouble());
            else
                pai.campo(row, t);
            return;
        }
        if (n.gancho) {
            valor(n).escrever(c, pai, row);
            return;
        }
        // A field of a list's size (`= count PATH`).
        if (n.contar) {
            pai.campo(row, n.contar(c.nota, c.item));
            return;
        }
        // A field of a sum over a list (`= PATH sum LIST.MEMBER`).
        if (n.somar) {
            pai.campo(row, n.somar(c.nota, c.item));
            return;
        }
        const Ref r = n.membro(c.nota, c.item);
        if (n.separador) {
            pai.campo(row, textoJunto(n, c));
            return;
        }
        if (aliquotaDoEscritor(n)) {
            const TNFSeWClass& w = *c.escritor;
            pai.campo(row.comTipo(w.FormatoAliq, row.max),
                      TNFSeWClass::AjustarAliquota(r.decimal(), w.DivAliq100));
            return;
        }
        if (aliquotaNoFormato(n)) {
            pai.campo(row.comTipo(c.escritor->FormatoAliq, row.max), r.decimal());
            return;
        }
        if (fracaoDeUm(n)) {
            pai.campo(row, double(r.decimal()) / 100);
            return;
        }
        if (zeroNenhum(n)) {
            bool ok = false;
            const qint64 v = r.texto().trimmed().toLongLong(&ok);
            if (!ok || v < 0)
                pai.invalido(row);
            pai.campo(row, ok && v >= 0 ? v : qint64(0));
            return;
        }
        if (digitado(n)) {
            TRUVeXmlWriterOptions& o = c.escritor->Opcoes();
            const TRUVeXmlWriterOptions antes = o;
            const auto restaurar = qScopeGuard([&o, antes] { o = antes; });
            const QString texto = comQuebras(c, r.texto());
            o.RetirarAcentos = o.RetirarEspacos = false;
            o.QuebraLinha = c.provedor.GetConfigGeral().QuebradeLinha;
            pai.campo(row, texto);
            return;
        }
        if (positivo(n) && !acimaDeZero(n, r)) {
            vazio(pai, row);
            return;
        }
        const Ganchos::Conversao* cv = sePresente(n) || positivo(n) ? nullptr : conversao(n);
        // A conversion that only reads: the member written by its type.
        if (cv && (cv->escreverDoCampo || cv->escrever)) {
            pai.campo(row, cv->escreverDoCampo ? cv->escreverDoCampo(c, row, r) : cv->escrever(c, r));
            return;
        }
        switch (r.tipo) {
        case Ref::Tipo::Texto:
            pai.campo(row, *static_cast<QString*>(r.p));
            break;
        case Ref::Tipo::Decimal:
            pai.campo(row, *static_cast<DecimalExato*>(r.p));
            break;
        case Ref::Tipo::Data:
            pai.campo(row, QVariant(*static_cast<QDateTime*>(r.p)));
            break;
        case Ref::Tipo::Inteiro:
            pai.campo(row, *static_cast<int*>(r.p));
            break;
        case Ref::Tipo::Real:
            pai.campo(row, *static_cast<double*>(r.p));
            break;
        case Ref::Tipo::Enumerado:
            semDono(l, n, "a conversão do código", row.tag);
        }
    }

    // The attributes every field of the group at i carries (`@NAME = "TEXT" fields`).
    std::vector<const LeiauteNo*> atributosDosCampos(int i) const {
        std::vector<const LeiauteNo*> r;
        for (int k = i + 1; k < fim(l, i); k = fim(l, k))
            if (l.nos[k].atributo && l.nos[k].nosCampos)
                r.push_back(&l.nos[k]);
        return r;
    }

    // The last node of the group before a field is written, when its fields carry attributes.
    static _xmlNode* ultimo(talvex::dfe::GrupoWriter& pai, const std::vector<const LeiauteNo*>& a) {
        return a.empty() ? nullptr : pai.no()->xmlNode()->last;
    }

    // Each element the field wrote (those after AAntes) with the group's field attributes.
    static void marcarCampos(talvex::dfe::GrupoWriter& pai, _xmlNode* AAntes,
                             const std::vector<const LeiauteNo*>& a) {
        if (a.empty())
            return;
        for (_xmlNode* e = AAntes ? AAntes->next : pai.no()->xmlNode()->children; e; e = e->next)
            if (e->type == XML_ELEMENT_NODE)
                for (const LeiauteNo* n : a)
                    xmlSetProp(e, BAD_CAST n->atributo, BAD_CAST n->constante);
    }

    void filhos(TNFSeWClass& w, talvex::dfe::GrupoWriter& pai, int i, const Contexto& c) const {
        const int f = fim(l, i);
        const std::vector<const LeiauteNo*> marcas = atributosDosCampos(i);
        for (int k = i + 1; k < f; k = fim(l, k)) {
            const LeiauteNo& n = l.nos[k];
            if (n.atributo && n.nosCampos)
                continue;
            if (n.atributo) {
                pai.no()->SetAttribute(QString::fromUtf8(n.atributo), n.constante
                                                                          ? QString::fromUtf8(n.constante)
                                                                          : QString::number(c.posicao + 1));
                continue;
            }
            if (!n.grupo) {
                const bool escrito = vale(n, c);
                if (escrito || n.senaoVazio) {
                    _xmlNode* antes = ultimo(pai, marcas);
                    if (escrito)
                        campo(pai, n, c);
                    else
                        vazio(pai, *n.campo);
                    marcarCampos(pai, antes, marcas);
                }
                continue;
            }
            if (n.vagas) {
                _xmlNode* antes = ultimo(pai, marcas);
                vagasEscritas(w, pai, k, c);
                marcarCampos(pai, antes, marcas);
                continue;
            }
            if (transparente(n)) {
                if (vale(n, c)) {
                    _xmlNode* antes = ultimo(pai, marcas);
                    filhos(w, pai, k, c);
                    marcarCampos(pai, antes, marcas);
                }
                continue;
            }
            if (n.contar) {
                const int q = n.contar(c.nota, c.item);
                if (n.maximo > 0 && q > n.maximo && !n.alertaDe)
                    w.wAlerta(QStringLiteral("#"), tagDo(n), QString(),
                              QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                                  QString::number(n.maximo));
                for (int e = 0; e < q; ++e) {
                    Contexto ce = c;
                    ce.item = n.elemento(c.nota, c.item, e);
                    ce.posicao = e;
                    if (vale(n, ce))
                        pai.anexar(grupoEscrito(w, k, ce));
                }
                // Every element is still written: the alert after them, named by its field's row.
                if (n.maximo > 0 && q > n.maximo && n.alertaDe)
                    w.wAlerta(n.alertaDe->idTexto(), tagDo(n), n.alertaDe->descricaoTexto(),
                              QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                                  QString::number(n.maximo));
                continue;
            }
            if (!vale(n, c))
                continue;
            if (n.gancho) {
                if (auto no = grupo(n).escrever(c, tagDo(n)))
                    pai.anexar(std::move(no));
                continue;
            }
            pai.anexar(grupoEscrito(w, k, c));
        }
    }

    // The field of a numbered slot: its row under the slot's tag (from 1), kept in ATag while it is used.
    LeiauteNo naVaga(const LeiauteNo& n, int ANumero, QByteArray& ATag, talvex::dfe::Campo& ARow) const {
        const QString tag = QString::fromLatin1(n.campo->tag);
        if (!tag.contains(QLatin1String("%1")))
            throw ERUVeNFSeException(
                QStringLiteral("%1:%2: o campo %3 de uma vaga numerada não tem %1 no nome.")
                    .arg(QString::fromUtf8(l.origem))
                    .arg(n.linha)
                    .arg(tag));
        ATag = tag.arg(ANumero).toLatin1();
        ARow = n.campo->comTag(ATag.constData());
        LeiauteNo r = n;
        r.campo = &ARow;
        return r;
    }

    // Each slot with the fields of its element, those past the list's end empty; elements past the slots
    // are left out, with the writer's alert.
    void vagasEscritas(TNFSeWClass& w, talvex::dfe::GrupoWriter& pai, int i, const Contexto& c) const {
        const LeiauteNo& n = l.nos[i];
        if (numerado(n))
            return gruposNumeradosEscritos(w, pai, i, c);
        const int q = n.contar ? n.contar(c.nota, c.item) : 0;
        if (q > n.vagas)
            alertaExcesso(w, QString::fromLatin1(l.nos[i + 1].campo->tag), n.vagas);
        for (int e = 0; e < n.vagas; ++e) {
            Contexto ce = c;
            ce.item = e < q ? n.elemento(c.nota, c.item, e) : nullptr;
            ce.posicao = e;
            for (int k = i + 1; k < fim(l, i); ++k) {
                QByteArray tag;
                talvex::dfe::Campo row{};
                const LeiauteNo f = naVaga(l.nos[k], n.primeira + e, tag, row);
                if (!ce.item && n.zero && numerico(row))
                    pai.campo(row, 0.0, 1);
                else if (!ce.item)
                    vazio(pai, row);
                else if (vale(f, ce))
                    campo(pai, f, ce);
            }
        }
    }

    // More elements than the slots: the writer's alert naming the element and the most it takes.
    static void alertaExcesso(TNFSeWClass& w, const QString& elemento, int vagas) {
        w.wAlerta(QStringLiteral("#"), elemento, QString(),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                      QString::number(vagas));
    }

    // A group of numbered slots whose element carries the number (`Servico%1`), not one of fields straight in
    // the parent.
    static bool numerado(const LeiauteNo& n) { return n.vagas && std::strcmp(n.grupo, ".") != 0; }

    // Each numbered group with the fields of its element, those past the list's end empty (or a number's
    // zero); elements past the slots are left out, with the writer's alert.
    void gruposNumeradosEscritos(TNFSeWClass& w, talvex::dfe::GrupoWriter& pai, int i,
                                 const Contexto& c) const {
        const LeiauteNo& n = l.nos[i];
        const QString nome = QString::fromUtf8(n.grupo);
        const int q = n.contar(c.nota, c.item);
        if (q > n.vagas)
            alertaExcesso(w, QString(nome).remove(QLatin1String("%1")), n.vagas);
        for (int e = 0; e < n.vagas; ++e) {
            Contexto ce = c;
            ce.item = e < q ? n.elemento(c.nota, c.item, e) : nullptr;
            ce.posicao = e;
            talvex::dfe::GrupoWriter g(w, nome.arg(n.primeira + e));
            for (int k = i + 1; k < fim(l, i); ++k) {
                const LeiauteNo& f = l.nos[k];
                if (!ce.item && n.zero && numerico(*f.campo))
                    g.campo(*f.campo, 0.0, 1);
                else if (!ce.item)
                    vazio(g, *f.campo);
                else if (vale(f, ce))
                    campo(g, f, ce);
            }
            pai.anexar(g.fechar());
        }
    }

    std::unique_ptr<TRUVeXmlNode> grupoEscrito(TNFSeWClass& w, int i, const Contexto& c) const {
        talvex::dfe::GrupoWriter g(w, tagDo(l.nos[i]));
        filhos(w, g, i, c);
        return g.fechar();
    }

    // --- writing as JSON ---

    [[noreturn]] void semJson(const LeiauteNo& n, const QString& oQue) const {
        throw ERUVeNFSeException(QStringLiteral("%1:%2: o leiaute %3 escrito em JSON não aceita %4.")
                                     .arg(QString::fromUtf8(l.origem))
                                     .arg(n.linha)
                                     .arg(QString::fromUtf8(l.nome), oQue));
    }

    // A member by its type: a text as it is, a date ISO; an enumeration needs its conversion.
    QString textoJson(const LeiauteNo& n, const Ref& r) const {
        if (r.tipo == Ref::Tipo::Texto)
            return r.texto();
        if (r.tipo != Ref::Tipo::Data)
            semDono(l, n, "a conversão do código", n.campo->tag);
        return r.data().isValid() ? r.data().toString(Qt::ISODate) : QString();
    }

    TRUVeJSONValue valorJson(const LeiauteNo& n, const Contexto& c) const {
        if (n.padrao && !comValor(n, n.membro(c.nota, c.item)))
            return valorJson(comoPadrao(n), c);
        const talvex::dfe::Campo& row = *n.campo;
        QString t;
        if (n.constante) {
            t = QString::fromUtf8(n.constante);
        } else if (n.gancho) {
            const Ganchos::TextoEscrito* f = g.textoEscritoDe(n.gancho);
            if (!f)
                semJson(
                    n,
                    QStringLiteral("o gancho \"%1\" (só um escritoTexto)").arg(QString::fromUtf8(n.gancho)));
            t = (*f)(c);
        } else if (n.separador) {
            t = textoJunto(n, c);
        } else if (n.contar) {
            return TRUVeJSONValue::integer(n.contar(c.nota, c.item));
        } else if (n.somar) {
            return TRUVeJSONValue::number(double(n.somar(c.nota, c.item)));
        } else if (fracaoDeUm(n) || zeroNenhum(n)) {
            const Ref r = n.membro(c.nota, c.item);
            if (fracaoDeUm(n))
                return TRUVeJSONValue::number(double(r.decimal()) / 100);
            // No number is the city's zero; a text that is none is never sent as one.
            const QString t = r.texto().trimmed();
            bool ok = t.isEmpty();
            const qint64 v = ok ? 0 : t.toLongLong(&ok);
            if (!ok || v < 0)
                semJson(n, QStringLiteral("o texto \"%1\" num campo numérico").arg(t));
            return TRUVeJSONValue::number(double(v));
        } else {
            const Ref r = n.membro(c.nota, c.item);
            const Ganchos::Conversao* cv = sePresente(n) ? nullptr : conversao(n);
            if (cv && (cv->escreverDoCampo || cv->escrever))
                t = cv->escreverDoCampo ? cv->escreverDoCampo(c, row, r) : cv->escrever(c, r);
            else if (r.tipo == Ref::Tipo::Decimal)
                return TRUVeJSONValue::number(double(r.decimal()));
            else if (r.tipo == Ref::Tipo::Real)
                return TRUVeJSONValue::number(*static_cast<double*>(r.p));
            else if (r.tipo == Ref::Tipo::Inteiro)
                return TRUVeJSONValue::integer(*static_cast<int*>(r.p));
            else
                t = textoJson(n, r);
        }
        if (row.tipo == TRUVeTipoCampo::tcBool) {
            if (t != QLatin1String("true") && t != QLatin1String("false"))
                semJson(n, QStringLiteral("o texto \"%1\" num campo true/false").arg(t));
            return TRUVeJSONValue::boolean(t == QLatin1String("true"));
        }
        if (!numerico(row))
            return TRUVeJSONValue::string(t);
        if (t.isEmpty())
            return TRUVeJSONValue::null();
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            semJson(n, QStringLiteral("o texto \"%1\" num campo numérico").arg(t));
        return TRUVeJSONValue::number(d);
    }

    void filhosJson(TRUVeJSONObject& o, int i, const Contexto& c) const {
        const int f = fim(l, i);
        for (int k = i + 1; k < f; k = fim(l, k)) {
            const LeiauteNo& n = l.nos[k];
            if (n.atributo || n.vagas || (n.grupo && n.gancho))
                semJson(n, n.atributo ? QStringLiteral("atributos") : QStringLiteral("esse grupo"));
            if (!n.grupo) {
                if (vale(n, c))
                    o.AddPair(tagDo(n), valorJson(n, c));
                continue;
            }
            if (transparente(n)) {
                if (vale(n, c))
                    filhosJson(o, k, c);
                continue;
            }
            if (n.contar) {
                TRUVeJSONArray& a = o.AddArray(tagDo(n));
                const int q = n.contar(c.nota, c.item);
                for (int e = 0; e < q; ++e) {
                    Contexto ce = c;
                    ce.item = n.elemento(c.nota, c.item, e);
                    ce.posicao = e;
                    if (vale(n, ce))
                        filhosJson(a.AddObject(), k, ce);
                }
                continue;
            }
            if (vale(n, c))
                filhosJson(o.AddObject(tagDo(n)), k, c);
        }
    }

    // --- reading ---

    // The row a field is read by: its own, or the first of its others whose element is present when its own
    // is not.
    static const talvex::dfe::Campo& lidoPor(const TRUVeXmlNode* pai, const LeiauteNo& n) {
        if (la::filho(pai, n.campo->tag))
            return *n.campo;
        for (const talvex::dfe::Campo* o : n.outros)
            if (la::filho(pai, o->tag))
                return *o;
        return *n.campo;
    }

    void campoLido(TNFSeRClass& r, const TRUVeXmlNode* pai, const LeiauteNo& n, const Contexto& c) const {
        const talvex::dfe::Campo& row = lidoPor(pai, n);
        if (n.constante || n.contar)
            return;
        if (n.lerSe && !n.lerSe(c.nota, c.item))
            return;
        if (!lidoPelaCondicao(n, c))
            return;
        // `gives`: a text present sets the member to the row's value.
        if (n.marcar) {
            if (!la::texto(pai, row).isEmpty())
                n.marcar(c.nota, c.item);
            return;
        }
        if (n.gancho) {
            valor(n).ler(c, pai, row);
            return;
        }
        if (sePresente(n) && !la::filho(pai, row.tag))
            return;
        const Ref ref = n.membro(c.nota, c.item);
        if (n.separador) {
            textoSeparado(n, c, la::texto(pai, row));
            return;
        }
        if (const Ganchos::Conversao* cv = sePresente(n) || positivo(n) ? nullptr : conversao(n);
            cv && cv->ler) {
            cv->ler(c, pai, row, ref);
            return;
        }
        switch (ref.tipo) {
        case Ref::Tipo::Texto:
            *static_cast<QString*>(ref.p) = la::texto(pai, row);
            break;
        case Ref::Tipo::Decimal: {
            DecimalExato& d = *static_cast<DecimalExato*>(ref.p);
            d = Acesso::decimal(r, pai, row, d);
            break;
        }
        case Ref::Tipo::Data: {
            QDateTime& d = *static_cast<QDateTime*>(ref.p);
            d = Acesso::data(r, pai, row, d);
            break;
        }
        case Ref::Tipo::Inteiro: {
            int& d = *static_cast<int*>(ref.p);
            d = Acesso::inteiro(r, pai, row, d);
            break;
        }
        case Ref::Tipo::Real: {
            double& d = *static_cast<double*>(ref.p);
            d = double(Acesso::decimal(r, pai, row, DecimalExato(d)));
            break;
        }
        case Ref::Tipo::Enumerado:
            semDono(l, n, "a conversão do código", row.tag);
        }
    }

    // The slots from the first while the slot's first field holds a text, each a new element of the list.
    void vagasLidas(TNFSeRClass& r, const TRUVeXmlNode* no, int i, const Contexto& c) const {
        const LeiauteNo& n = l.nos[i];
        if (numerado(n))
            return gruposNumeradosLidos(r, no, i, c);
        if (!n.contar)
            return;
        if (n.limpar)
            n.limpar(c.nota, c.item);
        for (int e = 0;; ++e) {
            QByteArray tag;
            talvex::dfe::Campo row{};
            if (!n.limpar && e >= n.contar(c.nota, c.item))
                return;
            if (n.limpar && la::texto(no, *naVaga(l.nos[i + 1], n.primeira + e, tag, row).campo).isEmpty())
                return;
            Contexto ce = c;
            ce.item = n.limpar ? n.novo(c.nota, c.item) : n.elemento(c.nota, c.item, e);
            ce.posicao = e;
            for (int k = i + 1; k < fim(l, i); ++k)
                campoLido(r, no, naVaga(l.nos[k], n.primeira + e, tag, row), ce);
        }
    }

    // Whether a numbered group holds nothing but blanks and zeros: what the writer writes for no element.
    bool vagaVazia(const TRUVeXmlNode* no, int i) const {
        for (int k = i + 1; k < fim(l, i); ++k) {
            const talvex::dfe::Campo& row = *l.nos[k].campo;
            const QString t = la::texto(no, row).trimmed();
            bool ok = false;
            if (!t.isEmpty() && !(numerico(row) && QString(t).replace(u',', u'.').toDouble(&ok) == 0 && ok))
                return false;
        }
        return true;
    }

    // Each numbered group present and not empty, a new element of the list (emptied first).
    void gruposNumeradosLidos(TNFSeRClass& r, const TRUVeXmlNode* no, int i, const Contexto& c) const {
        const LeiauteNo& n = l.nos[i];
        if (n.limpar)
            n.limpar(c.nota, c.item);
        const QString nome = QString::fromUtf8(n.grupo);
        int e = 0;
        for (int v = 0; v < n.vagas; ++v) {
            const TRUVeXmlNode* g = la::filho(no, nome.arg(n.primeira + v).toUtf8().constData());
            if (!g || vagaVazia(g, i))
                continue;
            Contexto ce = c;
            ce.item = n.novo(c.nota, c.item);
            ce.posicao = e++;
            for (int k = i + 1; k < fim(l, i); ++k)
                campoLido(r, g, l.nos[k], ce);
        }
    }

    // The items of a keyed group, each read by the group below whose constant of the key is its text.
    void chavesLidas(TNFSeRClass& r, const TRUVeXmlNode* no, int i, const Contexto& c) const {
        const talvex::dfe::Campo& chave = *l.nos[i].chave;
        std::vector<std::pair<QString, int>> grupos;
        QString elemento;
        for (int k = i + 1; k < fim(l, i); k = fim(l, k)) {
            elemento = tagDo(l.nos[k]);
            for (int j = k + 1; j < fim(l, k); j = fim(l, j))
                if (!l.nos[j].grupo && l.nos[j].constante && std::strcmp(l.nos[j].campo->tag, chave.tag) == 0)
                    grupos.emplace_back(QString::fromUtf8(l.nos[j].constante), k);
        }
        for (const TRUVeXmlNode* item : talvex::dfe::filhosQualquerNs(no, elemento)) {
            const QString t = la::texto(item, chave).trimmed();
            const auto g = std::find_if(grupos.begin(), grupos.end(), [&t](const auto& k) {
                return k.first.compare(t, Qt::CaseInsensitive) == 0;
            });
            if (g == grupos.end())
                codigoDesconhecido(c, chave.tagTexto(), t);
            else
                filhosLidos(r, item, g->second, c);
        }
    }

    void filhosLidos(TNFSeRClass& r, const TRUVeXmlNode* no, int i, const Contexto& c) const {
        if (l.nos[i].chave)
            return chavesLidas(r, no, i, c);
        const int f = fim(l, i);
        for (int k = i + 1; k < f; k = fim(l, k)) {
            const LeiauteNo& n = l.nos[k];
            if (n.atributo)
                continue;
            if (n.lidoSe && n.lidoTexto &&
                (la::texto(no, *n.lidoSe).trimmed() == QLatin1String(n.lidoTexto)) == n.lidoDiferente)
                continue;
            // `readif present`: only while the element stands, whatever it holds.
            if (n.lidoSe && !n.lidoTexto && (la::filho(no, n.lidoSe->tag) != nullptr) == n.lidoDiferente)
                continue;
            if (!n.grupo) {
                campoLido(r, no, n, c);
                continue;
            }
            if (n.vagas) {
                vagasLidas(r, no, k, c);
                continue;
            }
            if (transparente(n)) {
                filhosLidos(r, no, k, c);
                continue;
            }
            const QString tag = tagDo(n);
            if (n.contar) {
                if (n.limpar)
                    n.limpar(c.nota, c.item);
                int e = 0;
                for (const TRUVeXmlNode* o : talvex::dfe::filhosQualquerNs(no, tag)) {
                    Contexto ce = c;
                    ce.item = n.novo(c.nota, c.item);
                    ce.posicao = e++;
                    filhosLidos(r, o, k, ce);
                }
                continue;
            }
            const TRUVeXmlNode* filho = grupoLido(no, n.grupo);
            if (n.gancho) {
                grupo(n).ler(c, filho);
                continue;
            }
            if (filho)
                filhosLidos(r, filho, k, c);
            if (filho && n.marcar)
                n.marcar(c.nota, c.item);
        }
    }
};

} // namespace

DecimalExato decimalLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                         const DecimalExato& AAtual) {
    return Acesso::decimal(*c.leitor, APai, ACampo, AAtual);
}
int inteiroLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo, int AAtual) {
    return Acesso::inteiro(*c.leitor, APai, ACampo, AAtual);
}
QDateTime dataLida(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                   const QDateTime& AAtual) {
    return Acesso::data(*c.leitor, APai, ACampo, AAtual);
}
QString semQuebras(const Contexto& c, const QString& ATexto) {
    return Acesso::semQuebras(*c.leitor, ATexto);
}
void totaisDerivados(TValores& v) {
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}
QString comQuebras(const Contexto& c, const QString& ATexto) {
    return Acesso::comQuebras(*c.escritor, ATexto);
}
QDateTime dataBrasileiraLida(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                             const QDateTime& AAtual, bool AIsoTambem) {
    const QString t = la::texto(APai, ACampo).trimmed();
    if (t.isEmpty())
        return AAtual;
    QDateTime d;
    if (la::dataBrasileira(t, c.leitor->FusoDaCidade(), d))
        return d;
    if (AIsoTambem && (d = QDateTime::fromString(t, Qt::ISODate)).isValid())
        return d;
    anotar(c, ACampo.tagTexto(),
           QStringLiteral("'%1' não é uma data (dd/mm/aaaa%2)")
               .arg(t, AIsoTambem ? QStringLiteral(" ou ISO") : QString()));
    return AAtual;
}

int digitos(const QString& v) {
    return int(talvex::text::onlyDigits(v).size());
}

QString tomDoIbge(const QString& AIbge) {
    bool ok = false;
    const int c = AIbge.trimmed().toInt(&ok);
    return TraduzirIBGEParaTOM(ok ? c : 0);
}
QString ibgeDoTom(const Contexto& c, const QString& ATom, const QString& AElemento) {
    const QString t = ATom.trimmed();
    if (t.isEmpty())
        return QString();
    const QString ibge = TraduzirTOMParaIBGE(t);
    if (ibge != QLatin1String("-1"))
        return ibge;
    anotar(c, AElemento, QStringLiteral("'%1' não é um código TOM").arg(t));
    return QString();
}
void anotar(const Contexto& c, const QString& AElemento, const QString& AMensagem) {
    Acesso::anotar(*c.leitor, AElemento, AMensagem);
}
bool emitida(const Contexto& c) {
    if (!c.leitor)
        return false;
    const TtpXML t = c.leitor->tpXML;
    return t == TtpXML::txmlNFSe || t == TtpXML::txmlEspelho;
}
void codigoDesconhecido(const Contexto& c, const QString& AElemento, const QString& ATexto) {
    if (emitida(c))
        Acesso::alertar(*c.leitor, AElemento,
                        QStringLiteral("'%1' não é um código da tabela do programa; a nota foi guardada "
                                       "com o valor como a prefeitura o escreveu")
                            .arg(ATexto));
    else
        anotar(c, AElemento, QStringLiteral("'%1' não é um código da tabela").arg(ATexto));
}
void codigoDaNotaOrdinal(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                         int& AMembro, const std::function<int(bool&, const QString&)>& ADeTexto) {
    const QString t = la::texto(APai, ACampo);
    bool ok = false;
    const int v = ADeTexto(ok, t);
    if (ok)
        AMembro = v;
    else if (!t.isEmpty())
        codigoDesconhecido(c, ACampo.tagTexto(), t);
}
void desconhecido(const Contexto& c, const QString& AElemento, const QString& AMensagem) {
    if (emitida(c))
        Acesso::alertar(*c.leitor, AElemento, AMensagem);
    else
        anotar(c, AElemento, AMensagem);
}
void atribuirIssRetido(const Contexto& c, const QString& ACodigo) {
    Acesso::atribuirIssRetido(*c.leitor, ACodigo);
}

QDateTime instanteLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                       const QDateTime& AAtual) {
    if (!la::filho(APai, ACampo.tag))
        return AAtual;
    try {
        return la::instante(APai, ACampo, c.leitor->FusoDaCidade());
    } catch (const std::exception& e) {
        anotar(c, ACampo.tagTexto(), QString::fromUtf8(e.what()));
        return AAtual;
    }
}

QDateTime diaOuInstanteDe(const QString& ATexto, const QString& ACampo, const QTimeZone& AZona) {
    const QString t = ATexto.trimmed();
    if (t.isEmpty())
        return QDateTime();
    if (t.size() > 10)
        return AZona.isValid() ? talvex::dfe::instanteDe(t, ACampo, AZona)
                               : talvex::dfe::instanteDe(t, ACampo);
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data").arg(ACampo, t));
    return AZona.isValid() ? d.startOfDay(AZona) : d.startOfDay();
}

QDateTime diaOuInstanteLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo) {
    try {
        return diaOuInstanteDe(la::texto(APai, ACampo), ACampo.tagTexto(), c.leitor->FusoDaCidade());
    } catch (const std::exception& e) {
        anotar(c, ACampo.tagTexto(), QString::fromUtf8(e.what()));
        return QDateTime();
    }
}

Ganchos::ValorLido cidadeDoCodigo(MembroEndereco m, bool ASubstituir) {
    return
        [m = std::move(m), ASubstituir](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
            TEndereco& e = m(c);
            if (ASubstituir || e.xMunicipio.isEmpty())
                c.leitor->CompletarCidade(e);
        };
}

Ganchos::ValorLido dataComHora(MembroData m, const talvex::dfe::Campo* AHora, bool AManter) {
    return [m = std::move(m), AHora, AManter](const Contexto& c, const TRUVeXmlNode* pai,
                                              const talvex::dfe::Campo& campo) {
        static const QRegularExpression digito(QStringLiteral("\\d"));
        const QString d = la::texto(pai, campo), h = AHora ? la::texto(pai, *AHora) : QString();
        QDateTime r;
        bool ok = true;
        if (d.contains(digito)) {
            const QString hora = h.contains(digito) ? QLatin1Char(' ') + h.trimmed() : QString();
            ok = la::dataBrasileira(d.trimmed() + hora, c.leitor->FusoDaCidade(), r);
        }
        if (ok || !AManter)
            m(c) = ok ? r : QDateTime();
        if (!ok)
            anotar(c, campo.tagTexto(),
                   (AHora ? QStringLiteral("'%1 %2'").arg(d, h) : QStringLiteral("'%1'").arg(d)) +
                       QStringLiteral(" não é uma data"));
    };
}

const Ganchos& conversoesComuns() {
    static const Ganchos g = fazerComuns();
    return g;
}

std::unique_ptr<TRUVeXmlNode> escrever(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota,
                                       const Ganchos& AGanchos) {
    const Passeio p{ALeiaute, AGanchos};
    const Contexto c{ANota, nullptr, Acesso::provedor(AEscritor), &AEscritor, nullptr};
    return p.grupoEscrito(AEscritor, 0, c);
}

void escreverEm(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos,
                TRUVeXmlNode& APai) {
    const Passeio p{ALeiaute, AGanchos};
    const Contexto c{ANota, nullptr, Acesso::provedor(AEscritor), &AEscritor, nullptr};
    talvex::dfe::GrupoWriter g(AEscritor, tagDo(ALeiaute.nos[0]));
    // APai is a group already written: the alerts of its new elements name the groups around it, as
    // those of elements written after it.
    AEscritor.SairNivel();
    const auto nivel = qScopeGuard([&AEscritor] { AEscritor.EntrarNivel(QString()); });
    p.filhos(AEscritor, g, 0, c);
    std::unique_ptr<TRUVeXmlNode> raiz = g.fechar();
    // The root's children go over to APai, their wrappers released with the root's.
    _xmlNode* r = raiz->soltar();
    for (_xmlNode* k = r->children; k;) {
        _xmlNode* seguinte = k->next;
        xmlUnlinkNode(k);
        APai.AnexarXml(k);
        k = seguinte;
    }
    xmlFreeNode(r);
}

void escreverJson(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos,
                  TRUVeJSONObject& ADestino) {
    const Passeio p{ALeiaute, AGanchos};
    const Contexto c{ANota, nullptr, Acesso::provedor(AEscritor), &AEscritor, nullptr};
    p.filhosJson(ADestino, 0, c);
}

QString textoJson(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos,
                  bool AEmLista) {
    iniciarEscrita(AEscritor);
    if (AEmLista) {
        TRUVeJSONArray a;
        escreverJson(AEscritor, ALeiaute, ANota, AGanchos, a.AddObject());
        return a.ToJSON();
    }
    TRUVeJSONObject o;
    escreverJson(AEscritor, ALeiaute, ANota, AGanchos, o);
    return o.ToJSON();
}

void iniciarEscrita(TNFSeWClass& AEscritor) {
    AEscritor.DefinirConfiguracao();
    AEscritor.ListaDeAlertas().clear();
    AEscritor.Document().Clear();
}

bool gerar(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos) {
    iniciarEscrita(AEscritor);
    AEscritor.Document().SetRoot(escrever(AEscritor, ALeiaute, ANota, AGanchos));
    return true;
}

void ler(TNFSeRClass& ALeitor, const TRUVeXmlNode* ARaiz, const Leiaute& ALeiaute, TNFSe& ANota,
         const Ganchos& AGanchos) {
    const Passeio p{ALeiaute, AGanchos};
    const Contexto c{ANota, nullptr, Acesso::provedor(ALeitor), nullptr, &ALeitor};
    p.filhosLidos(ALeitor, ARaiz, 0, c);
}

Ganchos::Leitura lidaSePresente(Ganchos::Leitura ALeitura) {
    return [l = std::move(ALeitura)](const Contexto& c, const TRUVeXmlNode* pai,
                                     const talvex::dfe::Campo& campo, const Ref& r) {
        if (la::filho(pai, campo.tag))
            l(c, pai, campo, r);
    };
}

Ganchos::ValorLido lidoSePresente(Ganchos::ValorLido ALido) {
    return
        [l = std::move(ALido)](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo) {
            if (la::filho(pai, campo.tag))
                l(c, pai, campo);
        };
}

Ganchos::Leitura textoLidoPor(TextoConvertido AConverter, bool ASeDado) {
    return [f = std::move(AConverter), ASeDado](const Contexto& c, const TRUVeXmlNode* pai,
                                                const talvex::dfe::Campo& campo, const Ref& r) {
        const QString t = la::texto(pai, campo);
        if (!(ASeDado && t.isEmpty()))
            r.texto() = f(c, t);
    };
}

Ganchos::ValorLido dataEmPartes(MembroData m, const talvex::dfe::Campo& ADia, const talvex::dfe::Campo& AMes,
                                const talvex::dfe::Campo& AAno) {
    return [m = std::move(m), &ADia, &AMes, &AAno](const Contexto& c, const TRUVeXmlNode* pai,
                                                   const talvex::dfe::Campo&) {
        const QString dia = la::texto(pai, ADia), mes = la::texto(pai, AMes), ano = la::texto(pai, AAno);
        if ((dia + mes + ano).isEmpty())
            return;
        bool okD = false, okM = false, okA = false;
        const QDate data(ano.toInt(&okA), mes.toInt(&okM), dia.toInt(&okD));
        if (okD && okM && okA && data.isValid()) {
            const QTimeZone zona = c.leitor->FusoDaCidade();
            m(c) = zona.isValid() ? data.startOfDay(zona) : data.startOfDay();
        } else
            anotar(c, ADia.tagTexto(), QStringLiteral("'%1/%2/%3' não é uma data").arg(dia, mes, ano));
    };
}

Ganchos::ValorLido dataEHoraEstrita(MembroData m, const talvex::dfe::Campo& AHora) {
    return [m = std::move(m), &AHora](const Contexto& c, const TRUVeXmlNode* pai,
                                      const talvex::dfe::Campo& campo) {
        const QString data = la::texto(pai, campo), hora = la::texto(pai, AHora);
        QDateTime r;
        if (!data.isEmpty() && !la::dataBrasileira(hora.isEmpty() ? data : data + QLatin1Char(' ') + hora,
                                                   c.leitor->FusoDaCidade(), r))
            anotar(c, campo.tagTexto(), QStringLiteral("'%1 %2' não é uma data").arg(data, hora));
        m(c) = r;
    };
}

Ganchos::ValorLido mesEAno(MembroData m, const talvex::dfe::Campo& AAno) {
    return [m = std::move(m), &AAno](const Contexto& c, const TRUVeXmlNode* pai,
                                     const talvex::dfe::Campo& campo) {
        const int mes = inteiroLido(c, pai, campo, 0);
        const int ano = inteiroLido(c, pai, AAno, 0);
        if (mes <= 0 || ano <= 0)
            return;
        const QDate d(ano, mes, 1);
        if (!d.isValid()) {
            anotar(c, campo.tagTexto(), QStringLiteral("'%1/%2' não é um mês").arg(mes).arg(ano));
            return;
        }
        const QTimeZone zona = c.leitor->FusoDaCidade();
        m(c) = zona.isValid() ? d.startOfDay(zona) : d.startOfDay();
    };
}

QStringList nomesSemDono(const Leiaute& ALeiaute, const Ganchos& AGanchos) {
    QStringList r;
    const auto falta = [&](const LeiauteNo& n, const char* nome) {
        r << QStringLiteral("%1:%2: %3")
                 .arg(QString::fromUtf8(ALeiaute.origem))
                 .arg(n.linha)
                 .arg(QString::fromUtf8(nome));
    };
    for (int i = 0; i < ALeiaute.quantidade; ++i) {
        const LeiauteNo& n = ALeiaute.nos[i];
        if (n.condicao && !AGanchos.condicaoDe(n.condicao) && !conversoesComuns().condicaoDe(n.condicao))
            falta(n, n.condicao);
        if (n.lidoSeNomeada && !AGanchos.condicaoDe(n.lidoSeNomeada) &&
            !conversoesComuns().condicaoDe(n.lidoSeNomeada))
            falta(n, n.lidoSeNomeada);
        if (n.conversao && !sePresente(n) && !positivo(n) && !AGanchos.conversaoDe(n.conversao) &&
            !conversoesComuns().conversaoDe(n.conversao))
            falta(n, n.conversao);
        if (n.ocorrencias && !AGanchos.ocorrenciasDe(n.ocorrencias))
            falta(n, n.ocorrencias);
        if (n.gancho && (n.grupo ? !AGanchos.grupoDe(n.gancho)
                                 : !AGanchos.valorDe(n.gancho) && !conversoesComuns().valorDe(n.gancho)))
            falta(n, n.gancho);
    }
    return r;
}

Ganchos::Leitura lidaNaLargura(int ALargura, bool ASeDado) {
    return [ALargura, ASeDado](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f,
                               const Ref& r) {
        const QString t = la::texto(pai, f).trimmed();
        if (ASeDado && t.isEmpty())
            return;
        r.texto() = t.size() >= ALargura ? t.left(ALargura) : t.rightJustified(ALargura, QLatin1Char('0'));
    };
}

Ganchos::ValorLido descricaoDoItemLida() {
    return [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
        TItemServicoCollectionItem& item = c.elemento<TItemServicoCollectionItem>();
        item.xItemListaServico = c.leitor->BuscarDescricaoServico(item.ItemListaServico);
    };
}

int codigoLiteral(const TabelaCodigos& ATabela, bool& AOk, const QString& ATexto) {
    const QString s = ATexto.trimmed();
    for (int i = 0; i < ATabela.quantidade; ++i) {
        const Codigo& k = ATabela.linhas[i];
        if (k.sentido != Codigo::SoEscrito && s == QString::fromUtf8(k.codigo)) {
            AOk = true;
            return k.valor;
        }
    }
    AOk = false;
    return -1;
}

Ganchos::ValorLido empresaDoMunicipioLida() {
    return [](const Contexto& c, const TRUVeXmlNode*, const talvex::dfe::Campo&) {
        const TNFSe& x = c.nota;
        TTipoPessoa& tipo = c.nota.Tomador.IdentificacaoTomador.Tipo;
        if (tipo == TTipoPessoa::tpPJdoMunicipio || tipo == TTipoPessoa::tpPJforaMunicipio)
            tipo = x.Tomador.Endereco.CodigoMunicipio == x.Prestador.Endereco.CodigoMunicipio
                       ? TTipoPessoa::tpPJdoMunicipio
                       : TTipoPessoa::tpPJforaMunicipio;
    };
}

Ganchos::Leitura digitosNaLarguraDoTipo(const talvex::dfe::Campo& AChave,
                                        std::initializer_list<std::pair<const char*, int>> ALarguras) {
    const talvex::dfe::Campo* chave = &AChave;
    return [chave, larguras = std::vector<std::pair<const char*, int>>(ALarguras)](
               const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& f, const Ref& r) {
        const QString d = talvex::text::onlyDigits(la::texto(pai, f));
        const QString tipo = la::texto(pai, *chave).trimmed();
        r.texto() = d;
        for (const auto& [texto, largura] : larguras)
            if (tipo == QLatin1String(texto)) {
                r.texto() =
                    d.size() >= largura ? d.left(largura) : d.rightJustified(largura, QLatin1Char('0'));
                return;
            }
    };
}

bool algumComTexto(const TRUVeXmlNode* APai, std::initializer_list<const talvex::dfe::Campo*> ACampos) {
    return std::any_of(ACampos.begin(), ACampos.end(), [APai](const talvex::dfe::Campo* c) {
        return !la::texto(APai, *c).trimmed().isEmpty();
    });
}

QDateTime dataComMascaraLida(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                             const char* AMascara) {
    const QString t = la::texto(APai, ACampo).trimmed();
    QDateTime r;
    if (t.isEmpty() || t == QLatin1String(AMascara) || la::dataBrasileira(t, c.leitor->FusoDaCidade(), r))
        return r;
    anotar(c, ACampo.tagTexto(), QStringLiteral("'%1' não é uma data").arg(t));
    return QDateTime();
}

Ganchos::ValorLido diaEHoraLocal(MembroData m, const talvex::dfe::Campo& AHora, DiaEHora AOpcoes) {
    return [m = std::move(m), &AHora, o = std::move(AOpcoes)](const Contexto& c, const TRUVeXmlNode* pai,
                                                              const talvex::dfe::Campo& campo) {
        const QString t = la::texto(pai, campo);
        if (t.isEmpty())
            return;
        const auto primeira = [](const QStringList& formatos, auto ler) {
            for (const QString& f : formatos)
                if (const auto v = ler(f); v.isValid())
                    return v;
            return decltype(ler(QString())){};
        };
        const QString d = o.diaAte < 0 ? t : t.left(o.diaAte);
        const QDate dia = primeira(o.dias, [&d](const QString& f) { return QDate::fromString(d, f); });
        if (!dia.isValid()) {
            anotar(c, campo.tagTexto(), QStringLiteral("'%1' não é uma data").arg(t));
            return;
        }
        const QString h = la::texto(pai, AHora).trimmed();
        QTime hora = h.isEmpty()
                         ? QTime(0, 0)
                         : primeira(o.horas, [&h](const QString& f) { return QTime::fromString(h, f); });
        if (!hora.isValid()) {
            const QString erro = QStringLiteral("'%1' não é uma hora").arg(h);
            o.horaAlerta ? desconhecido(c, AHora.tagTexto(), erro) : anotar(c, AHora.tagTexto(), erro);
            hora = QTime(0, 0);
        }
        m(c) = QDateTime(dia, hora);
        if (o.dia)
            o.dia(c) = QDateTime(dia, QTime(0, 0));
    };
}

} // namespace talvex::nfse::leiaute
