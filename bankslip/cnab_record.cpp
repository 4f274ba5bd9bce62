/*
 * Turns what a bank record cannot accept into exceptions with messages in Portuguese, and takes
 * digits and parts out of values by position. The shared formatter refuses through the two
 * functions cnabRecusasBoleto hands it, while the helpers here throw ECnabCampoInvalido
 * themselves. Code that knows the file's name can then get the full text from MensagemDoArquivo.
 */
#include "bankslip/cnab_record.h"

namespace talvex::bankslip {

namespace {
void recusarRegistro(const QString& mensagem) {
    throw ERUVeBoleto(mensagem);
}
void recusarCampo(int linha, const QString& campo, const QString& valor, const QString& motivo) {
    throw ECnabCampoInvalido(linha, campo, valor, motivo);
}
} // namespace

const talvex::base::CnabRecusas& cnabRecusasBoleto() {
    // Every layout keeps this address in `recusas`, so the object must outlive them all; being
    // built on the first call, it also serves layouts that are themselves static.
    static const talvex::base::CnabRecusas r{&recusarRegistro, &recusarCampo};
    return r;
}

ECnabCampoInvalido::ECnabCampoInvalido(int linha, const QString& campo, const QString& valor,
                                       const QString& motivo)
    : ERUVeBoleto(talvex::base::ECampoPosicionalInvalido(linha, campo, valor, motivo).Message()),
      m_linha(linha), m_campo(campo), m_valor(valor), m_motivo(motivo) {}

ECnabCampoInvalido ECnabCampoInvalido::OutraConta(int linha, const QString& campo, const QString& valor,
                                                  const QString& motivo) {
    ECnabCampoInvalido e(linha, campo, valor, motivo);
    e.m_outraConta = true;
    return e;
}

QString ECnabCampoInvalido::MensagemDoArquivo(const QString& arquivo) const {
    // A line number of 0 or less means the line is unknown and leaves it out of the message.
    const QString onde = m_linha > 0
                             ? QStringLiteral("Arquivo de retorno %1, linha %2").arg(arquivo).arg(m_linha)
                             : QStringLiteral("Arquivo de retorno %1").arg(arquivo);
    const QString conselho =
        m_outraConta ? QStringLiteral("confira se o arquivo é da conta escolhida ou escolha a conta "
                                      "do arquivo")
                     : QStringLiteral("peça ao banco um novo arquivo de retorno");
    return QStringLiteral("%1, campo %2: valor \"%3\" %4.\r\nNada do arquivo foi lido nem lançado; %5.")
        .arg(onde, m_campo, m_valor, m_motivo, conselho);
}

QStringView CnabPartesValor::view(const char* id) const {
    // Positions count from 1. The view points into m_valor, so it must not outlive this object.
    const CnabField& f = m_layout.field(id);
    return QStringView(m_valor).mid(f.position - 1, f.size);
}

const CnabRecordLayout& cnabPartesCep() {
    static const CnabRecordLayout layout("CEP", 8,
                                         {{"cep", 1, 5, CnabKind::Alpha}, {"sufixo", 6, 3, CnabKind::Alpha}});
    return layout;
}

QString cnabDigitosLidos(const CnabRecordReader& r, const char* id) {
    const QStringView campo = r.view(id);
    // The view lies inside the reader's line, so the pointer difference is the field's offset from
    // 0, and adding 1 gives back its position.
    return cnabDigitosLidos(r.line(), r.lineNumber(), int(campo.data() - r.line().constData()) + 1,
                            int(campo.size()), QLatin1String(id));
}

QString cnabDigitosLidos(const QString& linha, int numeroLinha, int position, int size,
                         const QString& campo) {
    const QStringView lido = QStringView(linha).mid(position - 1, size);
    const QStringView digitos = lido.trimmed();
    // An all-blank field skips the loop and returns an empty text. QChar::isDigit would also let
    // digits of other scripts through.
    for (const QChar c : digitos)
        if (c.unicode() < '0' || c.unicode() > '9')
            throw ECnabCampoInvalido(
                numeroLinha > 0 ? numeroLinha : cnabLinhaEmLeitura(),
                QStringLiteral("%1 (posições %2 a %3)").arg(campo).arg(position).arg(position + size - 1),
                lido.toString(), QStringLiteral("não é um número"));
    return digitos.toString();
}

void cnabRecusarOutraConta(const QString& campo, const QString& valor, const QString& daConta, int linha) {
    throw ECnabCampoInvalido::OutraConta(
        linha > 0 ? linha : cnabLinhaEmLeitura(), campo, valor.trimmed(),
        QStringLiteral("não confere com o cadastro da conta escolhida (%1)").arg(daConta.trimmed()));
}

} // namespace talvex::bankslip
