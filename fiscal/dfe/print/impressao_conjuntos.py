#!/usr/bin/env python3
"""Writes the C++ of a printout's dataset catalogue from its catalogue file (*.conjuntos); the build runs it
for every such file of a printout folder, and its output is compiled into that folder's library.

    impressao_conjuntos.py IN.conjuntos OUT.cpp     exits 1, naming the line, on a fault of the file

A catalogue file:

    # a comment, to the end of the line
    include "fiscal/cte/print/dacte_dados.h"   the header that declares the catalogue's function
    TRUVeCTeDACTEDados::catalogo               the function: const talvex::dfe::impressao::Catalogo& ...()

    conjunto Identificacao cdsIdentificacao      a dataset: its name and, optionally, its in-memory name
        Versao        texto 4                    a field: name, kind and, for a text, its size (none: no limit)
        dhEmi         datahora
        vTar          moeda ",0.0000"            a currency, optionally with its display format
    conjunto Expedidor cdsExpedidor como Emitente   the fields of an earlier dataset
    conjunto Eventos cdsEventos evento              the fields every event dataset opens with, then its own

Kinds: texto, inteiro, inteiro64 (may pass 2^31), real, moeda, datahora, binario. The datasets keep the order
of the file.
"""
import re
import sys

TIPOS = {
    "texto": "QMetaType::QString",
    "inteiro": "QMetaType::Int",
    "inteiro64": "QMetaType::LongLong",
    "real": "QMetaType::Double",
    "moeda": "QMetaType::Double",
    "datahora": "QMetaType::QDateTime",
    "binario": "QMetaType::QByteArray",
}
NOME = re.compile(r"^[A-Za-z_][A-Za-z0-9_/]*$")
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
QUALIFICADO = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")
FORMATO = re.compile(r'^"[^"\\]*"$')
CABECALHO = re.compile(r'^"[A-Za-z0-9_/.]+\.h"$')


class Falha(Exception):
    pass


def ler(caminho):
    inclusao = funcao = None
    conjuntos = []  # (nome, interno, evento, campos)
    with open(caminho, encoding="utf-8") as f:
        for n, linha in enumerate(f, 1):
            onde = f"{caminho}:{n}"
            texto = linha.split("#", 1)[0].rstrip()
            if not texto.strip():
                continue
            partes = texto.split()
            if not linha[0].isspace():
                if partes[0] == "include" and len(partes) == 2 and CABECALHO.match(partes[1]):
                    inclusao = partes[1]
                elif len(partes) == 1 and QUALIFICADO.match(partes[0]) and funcao is None:
                    funcao = partes[0]
                elif partes[0] == "conjunto" and 2 <= len(partes) <= 5:
                    conjuntos.append(conjunto(partes[1:], conjuntos, onde))
                else:
                    raise Falha(f"{onde}: unknown line")
                continue
            if not conjuntos or conjuntos[-1][4]:
                raise Falha(f"{onde}: a field outside a dataset of its own")
            conjuntos[-1][3].append(campo(partes, onde))
    if inclusao is None or funcao is None:
        raise Falha(f"{caminho}: the header and the function's name are missing")
    return inclusao, funcao, conjuntos


def conjunto(partes, anteriores, onde):
    nome, resto = partes[0], partes[1:]
    if not IDENT.match(nome) or any(c[0] == nome for c in anteriores):
        raise Falha(f"{onde}: bad or repeated dataset name {nome}")
    interno = ""
    if resto and resto[0] not in ("como", "evento"):
        interno = resto.pop(0)
        if not IDENT.match(interno):
            raise Falha(f"{onde}: bad in-memory name {interno}")
    evento, copia = False, False
    campos = []
    if resto == ["evento"]:
        evento = True
    elif len(resto) == 2 and resto[0] == "como":
        origem = [c for c in anteriores if c[0] == resto[1]]
        if not origem:
            raise Falha(f"{onde}: no earlier dataset {resto[1]}")
        campos, evento, copia = list(origem[0][3]), origem[0][2], True
    elif resto:
        raise Falha(f"{onde}: unknown words {' '.join(resto)}")
    return (nome, interno, evento, campos, copia)


def campo(partes, onde):
    if len(partes) < 2 or not NOME.match(partes[0]) or partes[1] not in TIPOS:
        raise Falha(f"{onde}: a field is a name and a kind ({', '.join(TIPOS)})")
    nome, tipo, resto = partes[0], partes[1], partes[2:]
    tamanho, formato = 0, None
    if tipo == "texto" and resto:
        if len(resto) != 1 or not resto[0].isdigit() or int(resto[0]) <= 0:
            raise Falha(f"{onde}: a text's size is a positive number")
        tamanho = int(resto[0])
    elif tipo == "moeda" and resto:
        formato = " ".join(resto)
        if not FORMATO.match(formato):
            raise Falha(f"{onde}: a currency's format is a quoted text")
    elif resto:
        raise Falha(f"{onde}: a {tipo} field takes nothing after its kind")
    return (nome, tipo, tamanho, formato)


def cpp_campo(c):
    nome, tipo, tamanho, formato = c
    moeda = "true" if tipo == "moeda" else "false"
    return f'{{"{nome}", {TIPOS[tipo]}, {tamanho}, {moeda}, {formato or "nullptr"}}}'


def escrever(inclusao, funcao, conjuntos, fonte, saida):
    linhas = [
        f"// Written by the build from {fonte}: edit that file, not this one.",
        f"#include {inclusao}",
        '#include "fiscal/dfe/print/campos_impressao.h"',
        "",
        f"const talvex::dfe::impressao::Catalogo& {funcao}() {{",
        "    using talvex::dfe::impressao::CampoDeTabela;",
        "    static const talvex::dfe::impressao::Catalogo c = {",
    ]
    for nome, interno, evento, campos, _ in conjuntos:
        lista = ",\n          ".join(cpp_campo(c) for c in campos)
        if evento:
            lista = f"talvex::dfe::impressao::camposDoEvento<CampoDeTabela>({{{lista}}})"
        else:
            lista = f"{{{lista}}}"
        linhas.append(f'        {{"{nome}", "{interno}",\n         {lista}}},')
    linhas += ["    };", "    return c;", "}", ""]
    with open(saida, "w", encoding="utf-8") as f:
        f.write("\n".join(linhas))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        inclusao, funcao, conjuntos = ler(argv[1])
    except Falha as e:
        print(e, file=sys.stderr)
        return 1
    escrever(inclusao, funcao, conjuntos, argv[1].split("/")[-1], argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
