/*
 * Turns the company's row into the four text lines of a letterhead and loads the pictures that go
 * with it. EmpresaTimbre::De copies the columns into plain strings and MontarTimbre joins those
 * strings, so composing the lines needs no open dataset. CarregarImagem stands apart from both and
 * only turns the loader's failure into the reports' own exception.
 */
#include "reports/timbre.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "reports/reports_exceptions.h"

namespace talvex::reports {

EmpresaTimbre EmpresaTimbre::De(const TDataSet& empresa) {
    EmpresaTimbre e;
    if (!empresa.Active() || empresa.IsEmpty())
        return e;
    // A missing column and a null one both give an empty string, so a dataset with fewer columns
    // still fills the rest.
    auto campo = [&](const char* nome) {
        const TField* f = empresa.FindField(QString::fromLatin1(nome));
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    e.RAZAOSOC = campo("RAZAOSOC");
    e.CPF = campo("CPF");
    e.RG = campo("RG");
    e.IM = campo("IM");
    e.TIPO_LOGRADOURO = campo("TIPO_LOGRADOURO");
    e.LOGRADOURO = campo("LOGRADOURO");
    e.NUMERO = campo("NUMERO");
    e.BAIRRO = campo("BAIRRO");
    e.COMPLEMENTO = campo("COMPLEMENTO");
    e.CIDADE = campo("CIDADE");
    e.UF = campo("UF");
    e.CEP = campo("CEP");
    e.TEL = campo("TEL");
    e.TEL2 = campo("TEL2");
    e.TEL3 = campo("TEL3");
    e.EMAIL = campo("EMAIL");
    return e;
}

TextosTimbre MontarTimbre(const EmpresaTimbre& e, LinhaRegistro registro, LinhaContato contato) {
    TextosTimbre t;
    t.Nome = e.RAZAOSOC;
    // CPF prints under "CNPJ" and RG under "IE"; the line with IM also narrows the gap before "IE"
    // from four blanks to two.
    t.Registro = registro == LinhaRegistro::ComIM
                     ? QStringLiteral("CNPJ: ") + e.CPF + QStringLiteral("  IE: ") + e.RG +
                           QStringLiteral("  IM: ") + e.IM
                     : QStringLiteral("CNPJ: ") + e.CPF + QStringLiteral("    IE: ") + e.RG;
    t.Endereco = e.TIPO_LOGRADOURO + u' ' + e.LOGRADOURO + QStringLiteral(", ") + e.NUMERO +
                 QStringLiteral(" - ") + e.CIDADE + u'/' + e.UF + QStringLiteral(" CEP: ") + e.CEP;
    t.Contato = contato == LinhaContato::TresFones
                    ? QStringLiteral("Fones: ") + e.TEL + QStringLiteral("  ") + e.TEL2 +
                          QStringLiteral("  ") + e.TEL3 + QStringLiteral("    E-mail: ") + e.EMAIL
                    : QStringLiteral("Fone: ") + e.TEL + QStringLiteral("  E-mail: ") + e.EMAIL;
    return t;
}

QImage CarregarImagem(const ArquivoImagem& arquivo) {
    try {
        return talvex::report::LerImagemIndicada(arquivo);
    } catch (const ERUVeException& e) {
        // Only ERUVeException is converted, with its message kept; other exceptions pass through
        // unchanged.
        throw ERelatorio(e.Message());
    }
}

} // namespace talvex::reports
