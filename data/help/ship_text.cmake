# cmake -DICONV=iconv -DIN=source.txt -DOUT=shipped.txt -P ship_text.cmake
# Writes the UTF-8 text IN as OUT in code page 932 with CR LF line ends; fails (and leaves OUT
# alone) when a character has no place in code page 932.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT}.utf8 "${text}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 INPUT_FILE ${OUT}.utf8 OUTPUT_FILE ${OUT}.tmp
                RESULT_VARIABLE result)
file(REMOVE ${OUT}.utf8)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "${IN}: a character has no place in code page 932")
endif()
file(RENAME ${OUT}.tmp ${OUT})
