/*
 * Turns a note into fixed-position text lines and back, driven by tables: a Registro lists the
 * fields of one line, a Registros the records of a sequence. A field row gives a literal text, a
 * member of the note, or the name of a hook that is looked up in the provider's Ganchos; a name
 * without an owner raises, citing the table's origin. Writing fills a CnabRecordWriter row by row;
 * reading a sequence first picks the record by its key code, then fills the note from a
 * CnabRecordReader. The Contexto given to hooks holds either the writer or the reader, and null
 * for the other.
 */
#include "fiscal/nfse/registro_proprio.h"

#include "fiscal/nfse/nfse_exceptions.h"
#include "platform/base/registro_posicional.h"

#include <cmath>

namespace talvex::nfse::registro {

namespace {

using talvex::base::CnabKind;
using talvex::base::CnabRecordLayout;
using talvex::base::CnabRecordReader;
using talvex::base::CnabRecordWriter;

[[noreturn]] void semDono(const Registro& r, const Campo& c, const char* nome) {
    throw ERUVeNFSeException(
        QStringLiteral("%1:%2: o registro %3 usa o gancho \"%4\", que o provedor não define.")
            .arg(QString::fromUtf8(r.origem))
            .arg(c.linha)
            .arg(QString::fromUtf8(r.nome), QString::fromUtf8(nome)));
}

// The amount at the field's decimals, rounded half away from zero, as the value the writer scales.
long double valorDoCampo(const DecimalExato& v, int casas) {
    // The rounding is done on the decimal text, before the conversion to binary: a decimal 1.005
    // at 2 places becomes "1.01" and only then a long double.
    const QString t = v.texto(casas);
    return std::strtold(t.toLatin1().constData(), nullptr);
}

// Built once, on first use, and shared by all providers. "aparado" is given a writing function
// only, while "aaaammdd" works both ways.
const Ganchos& comuns() {
    static const Ganchos g = [] {
        Ganchos h;
        h.conversao("aparado", [](const Contexto&, const Ref& r) { return r.texto().trimmed(); })
            .conversao(
                "aaaammdd",
                [](const Contexto&, const Ref& r) {
                    return r.data().isValid() ? r.data().date().toString(QStringLiteral("yyyyMMdd"))
                                              : QString();
                },
                [](const Contexto& c, const QString& t, const Ref& r) {
                    // "20240305" becomes 5 March 2024 at midnight and an empty text a null date,
                    // while "20241301" raises with the line number, since there is no month 13.
                    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
                    if (!t.isEmpty() && !d.isValid())
                        throw talvex::base::ECampoPosicionalInvalido(
                            c.linha, QString::fromUtf8(c.registro), t,
                            QStringLiteral("não é uma data (AAAAMMDD)"));
                    r.data() = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
                });
        return h;
    }();
    return g;
}

// The conversion of that name, the provider's or a shared one.
const Ganchos::Conversao* conversaoDe(const Ganchos& g, const char* nome) {
    // The provider is asked first, so it can replace a shared conversion by defining one under the
    // same name.
    const Ganchos::Conversao* c = g.conversaoDe(nome);
    return c ? c : comuns().conversaoDe(nome);
}

// The hook the row names, the fault naming the row when the provider gives none.
template <class T> const T& dono(const T* AGancho, const Registro& r, const Campo& c, const char* nome) {
    // semDono does not return, so the pointer is not null when it is dereferenced below.
    if (!AGancho)
        semDono(r, c, nome);
    return *AGancho;
}

} // namespace

Ganchos& Ganchos::condicao(const char* ANome, Condicao c) {
    return guardar(FCondicoes, ANome, std::move(c));
}

Ganchos& Ganchos::conversao(const char* ANome, Escrita e, Leitura l) {
    return guardar(FConversoes, ANome, Conversao{std::move(e), std::move(l)});
}

Ganchos& Ganchos::valor(const char* ANome, ValorEscrito e, ValorLido l) {
    return guardar(FValores, ANome, Valor{std::move(e), std::move(l)});
}

Ganchos& Ganchos::texto(const char* ANome, std::function<QString(const Contexto&)> t) {
    // The text goes through registro::texto so that the provider's conferencia sees it too. The
    // qualifier is needed: inside this class a bare texto would find the member function.
    return valor(ANome, [t = std::move(t)](const Contexto& c, CnabRecordWriter& w, const char* id) {
        registro::texto(c, w, id, t(c));
    });
}

Ganchos& Ganchos::conferencia(Conferencia c) {
    FConferir = std::move(c);
    return *this;
}

const Ganchos::Condicao* Ganchos::condicaoDe(const char* ANome) const {
    const auto i = FCondicoes.find(ANome);
    return i == FCondicoes.end() ? nullptr : &i->second;
}

// Looks at the provider's own conversions only; the free conversaoDe adds the shared ones. Null
// means the name is not defined, which the callers turn into a fault or a reported name.
const Ganchos::Conversao* Ganchos::conversaoDe(const char* ANome) const {
    const auto i = FConversoes.find(ANome);
    return i == FConversoes.end() ? nullptr : &i->second;
}

const Ganchos::Valor* Ganchos::valorDe(const char* ANome) const {
    const auto i = FValores.find(ANome);
    return i == FValores.end() ? nullptr : &i->second;
}

// The check runs before the value reaches the writer, so one that raises leaves the field unset.
// Amounts, counts and dates are set directly on the writer and do not pass here.
void texto(const Contexto& c, CnabRecordWriter& w, const char* AId, const QString& AValor) {
    if (c.ganchos.conferir())
        c.ganchos.conferir()(c, c.registro, AId, AValor);
    w.set(AId, AValor);
}

// Each row is settled by the first thing it carries: literal text, then gancho, then conversao,
// then the type of its member. A skipped row sets nothing and leaves the field as the new writer
// has it.
QString escrever(const Registro& ARegistro, TNFSeWClass& AEscritor, IRUVeNFSeXProvider& AProvedor,
                 TNFSe& ANota, const Ganchos& AGanchos, const QString& AChave, void* AItem) {
    const CnabRecordLayout& layout = ARegistro.layout();
    CnabRecordWriter w(layout);
    const Contexto c{{ANota, AItem, AProvedor, &AEscritor, nullptr}, layout.name, AGanchos, 0, AChave};
    for (int i = 0; i < ARegistro.quantidade; ++i) {
        const Campo& f = ARegistro.campos[i];
        if (f.texto) {
            // condicao is looked up only when quando holds. With texto "S" and senao "N" the field
            // gets S when both hold and N otherwise; without senao a failed condition sets
            // nothing.
            const bool vale =
                (!f.quando || f.quando(ANota, AItem)) &&
                (!f.condicao || dono(AGanchos.condicaoDe(f.condicao), ARegistro, f, f.condicao)(c));
            if (vale || f.senao)
                texto(c, w, f.id, QString::fromUtf8(vale ? f.texto : f.senao));
            continue;
        }
        // ler does not test tambem, so such a row can fill a second member from a field without
        // writing that field twice.
        if (f.tambem || (f.quando && !f.quando(ANota, AItem)))
            continue;
        if (f.condicao) {
            if (!dono(AGanchos.condicaoDe(f.condicao), ARegistro, f, f.condicao)(c))
                continue;
        }
        if (f.gancho) {
            dono(AGanchos.valorDe(f.gancho), ARegistro, f, f.gancho).escrever(c, w, f.id);
            continue;
        }
        // membro is called only from here on, so rows with a literal text or a gancho can do
        // without one.
        const Ref r = f.membro(ANota, AItem);
        if (f.conversao) {
            texto(c, w, f.id,
                  dono(conversaoDe(AGanchos, f.conversao), ARegistro, f, f.conversao).escrever(c, r));
            continue;
        }
        switch (r.tipo) {
        case Ref::Tipo::Texto:
            texto(c, w, f.id, r.texto());
            break;
        case Ref::Tipo::Decimal:
            // The number of places comes from the layout: with 2 decimals, 12.345 goes to the
            // writer as 12.35.
            w.setAmount(f.id, valorDoCampo(r.decimal(), layout.field(f.id).decimals));
            break;
        case Ref::Tipo::Real:
            w.setAmount(f.id,
                        valorDoCampo(DecimalExato(*static_cast<double*>(r.p)), layout.field(f.id).decimals));
            break;
        case Ref::Tipo::Inteiro:
            w.setCount(f.id, *static_cast<int*>(r.p));
            break;
        case Ref::Tipo::Data:
            w.setDate(f.id, r.data().date());
            break;
        // An enumerated member does not say which code the layout expects, so its row must name a
        // conversion. Reading does not raise here; it leaves the member as it was.
        case Ref::Tipo::Enumerado:
            throw ERUVeNFSeException(
                QStringLiteral("%1:%2: o campo %3 de um código precisa de uma conversão.")
                    .arg(QString::fromUtf8(ARegistro.origem))
                    .arg(f.linha)
                    .arg(QString::fromUtf8(f.id)));
        }
    }
    return w.line();
}

void ler(const Registro& ARegistro, TNFSeRClass& ALeitor, IRUVeNFSeXProvider& AProvedor,
         const QString& ALinha, int ANumero, TNFSe& ANota, const Ganchos& AGanchos, void* AItem) {
    const CnabRecordLayout& layout = ARegistro.layout();
    // Characters beyond the layout are ignored: with a length of 200, a line of 203 is read by its
    // first 200. A shorter line is passed on whole.
    const CnabRecordReader r(layout, ALinha.size() > layout.length ? ALinha.left(layout.length) : ALinha,
                             ANumero);
    const Contexto c{{ANota, AItem, AProvedor, nullptr, &ALeitor}, layout.name, AGanchos, ANumero, QString()};
    for (int i = 0; i < ARegistro.quantidade; ++i) {
        const Campo& f = ARegistro.campos[i];
        // Literal fields are not compared with the line, and quando and condicao are not consulted
        // when reading: the other rows are read whatever the note holds.
        if (f.texto)
            continue;
        if (f.gancho) {
            // A hook without a reading function is passed over, but a name the provider does not
            // define still raises.
            if (const auto& v = dono(AGanchos.valorDe(f.gancho), ARegistro, f, f.gancho); v.ler)
                v.ler(c, r, f.id);
            continue;
        }
        const Ref m = f.membro(ANota, AItem);
        if (f.conversao) {
            if (const auto& conv = dono(conversaoDe(AGanchos, f.conversao), ARegistro, f, f.conversao);
                conv.ler)
                conv.ler(c, r.trimmed(f.id), m);
            continue;
        }
        switch (m.tipo) {
        case Ref::Tipo::Texto:
            m.texto() = r.trimmed(f.id);
            break;
        case Ref::Tipo::Decimal:
            m.decimal() = r.amount(f.id);
            break;
        case Ref::Tipo::Real:
            *static_cast<double*>(m.p) = r.amount(f.id);
            break;
        case Ref::Tipo::Inteiro:
            *static_cast<int*>(m.p) = int(r.integer(f.id));
            break;
        case Ref::Tipo::Data: {
            const QDate d = r.date(f.id);
            // An invalid date from the reader clears the member instead of leaving an earlier
            // value in it.
            m.data() = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
            break;
        }
        case Ref::Tipo::Enumerado:
            break;
        }
    }
}

Ganchos& Ganchos::desconhecido(Desconhecido d) {
    FDesconhecido = std::move(d);
    return *this;
}

// Gives at most one line per record, in table order, and an empty list when no condition holds.
// AItem is the same for the whole call, so a list of items needs one call for each.
QStringList escrever(const Registros& ASequencia, TNFSeWClass& AEscritor, IRUVeNFSeXProvider& AProvedor,
                     TNFSe& ANota, const Ganchos& AGanchos, const QString& AChave, void* AItem) {
    QStringList linhas;
    for (int i = 0; i < ASequencia.quantidade; ++i) {
        const Registro& r = *ASequencia.registros[i];
        if (r.quando && !r.quando(ANota, AItem))
            continue;
        if (r.condicao) {
            const Contexto c{
                {ANota, AItem, AProvedor, &AEscritor, nullptr}, r.layout().name, AGanchos, 0, AChave};
            const Ganchos::Condicao* cond = AGanchos.condicaoDe(r.condicao);
            // dono cannot serve here because it reports the line of a Campo, and this condition
            // belongs to the whole record.
            if (!cond)
                throw ERUVeNFSeException(
                    QStringLiteral(
                        "%1: o registro %2 só é escrito com a condição \"%3\", que o provedor não define.")
                        .arg(QString::fromUtf8(r.origem), QString::fromUtf8(r.nome),
                             QString::fromUtf8(r.condicao)));
            if (!(*cond)(c))
                continue;
        }
        linhas << escrever(r, AEscritor, AProvedor, ANota, AGanchos, AChave, AItem);
    }
    return linhas;
}

// Returns the table's own record that was read, or null when the code was left to the desconhecido
// hook.
const Registro* ler(const Registros& ASequencia, TNFSeRClass& ALeitor, IRUVeNFSeXProvider& AProvedor,
                    const QString& ALinha, int ANumero, TNFSe& ANota, const Ganchos& AGanchos, void* AItem) {
    if (!ASequencia.chave || ASequencia.quantidade == 0)
        throw ERUVeNFSeException(
            QStringLiteral("%1:%2: a sequência %3 não tem um campo que escolha o registro lido.")
                .arg(QString::fromUtf8(ASequencia.origem))
                .arg(ASequencia.linha)
                .arg(QString::fromUtf8(ASequencia.nome)));
    // The key at its place in the first record (the line refused there when shorter than that record).
    const Registro& primeiro = *ASequencia.registros[0];
    // The key is located by the first record's layout for every line, so all records of a sequence
    // must have it at the same place, and none may be shorter than the first.
    const CnabRecordLayout& base = primeiro.layout();
    const QString codigo =
        CnabRecordReader(base, ALinha.size() > base.length ? ALinha.left(base.length) : ALinha, ANumero)
            .trimmed(ASequencia.chave);
    const talvex::base::CnabField& chave = base.field(ASequencia.chave);
    // Positions are shown inclusively: a key at position 3 with size 2 reads "posições 3 a 4".
    const QString campo =
        chave.size == 1
            ? QStringLiteral("%1 (posição %2)").arg(QString::fromUtf8(chave.id)).arg(chave.position)
            : QStringLiteral("%1 (posições %2 a %3)")
                  .arg(QString::fromUtf8(chave.id))
                  .arg(chave.position)
                  .arg(chave.position + chave.size - 1);
    // Tested before the code is matched, so members of a list element are not reached with a null
    // item. The first record's lista stands for the whole sequence.
    if (!AItem && primeiro.lista)
        throw talvex::base::ECampoPosicionalInvalido(
            ANumero, campo, codigo,
            QStringLiteral("vem antes de qualquer elemento da lista %1")
                .arg(QString::fromUtf8(primeiro.lista)));
    // Both sides are compared trimmed, and the first match wins, so a repeated code would not
    // reach its later record.
    for (int i = 0; i < ASequencia.quantidade; ++i) {
        if (codigo != QString::fromUtf8(ASequencia.codigos[i]).trimmed())
            continue;
        ler(*ASequencia.registros[i], ALeitor, AProvedor, ALinha, ANumero, ANota, AGanchos, AItem);
        return ASequencia.registros[i];
    }
    if (!AGanchos.desconhecido())
        throw talvex::base::ECampoPosicionalInvalido(ANumero, campo, codigo,
                                                     QStringLiteral("não é um código conhecido"));
    // No record was recognised, so the context carries the first record's name. The hook may raise
    // or simply return, which skips the line.
    const Contexto c{{ANota, AItem, AProvedor, nullptr, &ALeitor}, base.name, AGanchos, ANumero, QString()};
    AGanchos.desconhecido()(c, campo, codigo);
    return nullptr;
}

// Collects every missing name as "origem:linha: nome" instead of stopping at the first, without
// needing a note; an empty list means each name in the rows has an owner. The record's own
// condicao is not looked up here.
QStringList nomesSemDono(const Registro& ARegistro, const Ganchos& AGanchos) {
    QStringList r;
    const auto falta = [&](const Campo& f, const char* nome) {
        r << QStringLiteral("%1:%2: %3").arg(QString::fromUtf8(ARegistro.origem)).arg(f.linha).arg(nome);
    };
    for (int i = 0; i < ARegistro.quantidade; ++i) {
        const Campo& f = ARegistro.campos[i];
        if (f.condicao && !AGanchos.condicaoDe(f.condicao))
            falta(f, f.condicao);
        if (f.gancho && !AGanchos.valorDe(f.gancho))
            falta(f, f.gancho);
        // Uses the lookup that includes the shared conversions, so "aparado" and "aaaammdd" are
        // not reported.
        if (f.conversao && !conversaoDe(AGanchos, f.conversao))
            falta(f, f.conversao);
    }
    return r;
}

} // namespace talvex::nfse::registro
